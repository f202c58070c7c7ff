/*
 * Replaces the program's global operator new and delete so that allocations are counted; tests can
 * compare allocationCount() before and after the code they measure. Memory comes from malloc and
 * goes back through free in all these forms, which must stay paired.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_allocations{0};

void* countedAllocation(std::size_t size) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new would take for a failure.
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

namespace travaline::test_support {

std::size_t allocationCount() noexcept {
    return g_allocations.load(std::memory_order_relaxed);
}

} // namespace travaline::test_support

void* operator new(std::size_t size) {
    if (void* memory = countedAllocation(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    // Forwards without counting, so an array allocation adds 1 and not 2.
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
