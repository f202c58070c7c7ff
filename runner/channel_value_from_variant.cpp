/*
 * Turns a QVariant tree into a ChannelValue tree by recursion, choosing the result's type from the
 * variant's exact type id. Scalars are copied directly, while lists and maps call the same
 * conversion for each element, one level deeper.
 */
#include "channel_value_from_variant.h"

#include <QVariantList>
#include <QVariantMap>

namespace travaline {

namespace {

// Nested lists and maps deeper than any request are cut off rather than recursed into.
constexpr int kMaxDepth = 32;

ChannelValue convert(const QVariant& value, int depth) {
    // The outermost value has depth 0, so a value at depth 32 is still converted and one at 33
    // becomes an empty value, while its siblings are kept.
    if (depth > kMaxDepth)
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
        return static_cast<std::int32_t>(value.toInt());
    case QMetaType::LongLong:
        return static_cast<std::int64_t>(value.toLongLong());
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::QVariantList: {
        ChannelValue::List list;
        for (const QVariant& item : value.toList())
            list.push_back(convert(item, depth + 1));
        return list;
    }
    case QMetaType::QVariantMap: {
        ChannelValue::Map map;
        const QVariantMap source = value.toMap();
        for (auto it = source.begin(); it != source.end(); ++it) {
            map.emplace(it.key().toStdString(), convert(it.value(), depth + 1));
        }
        return map;
    }
    default:
        // An unsupported element stays in its list as an empty value, so later elements keep their
        // positions.
        return {};
    }
}

} // namespace

ChannelValue channelValueFromVariant(const QVariant& value) {
    return convert(value, 0);
}

} // namespace travaline
