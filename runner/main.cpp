/*
 * Hands the process's arguments to the client's run routine and returns its exit code.
 */
#include "run_client.h"

int main(int argc, char* argv[]) {
    return travaline::runClient(argc, argv);
}
