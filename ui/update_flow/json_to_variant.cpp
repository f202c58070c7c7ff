/*
 * Converts a JSON value to a QVariant by its stored type, recursing through lists and objects so
 * that nested values follow the same rules.
 */
#include "update_flow/json_to_variant.h"

#include <QVariantList>
#include <QVariantMap>

#include <cstdint>

namespace travaline {

QVariant jsonToVariant(const Json& value) {
    switch (value.type()) {
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return static_cast<qlonglong>(value.get<std::int64_t>());
    case Json::value_t::number_unsigned: {
        const auto number = value.get<std::uint64_t>();
        // 9223372036854775807 still fits qlonglong; anything larger would not, so it becomes a
        // double and may lose its low digits.
        if (number <= static_cast<std::uint64_t>(INT64_MAX))
            return static_cast<qlonglong>(number);
        return static_cast<double>(number);
    }
    case Json::value_t::number_float:
        return value.get<double>();
    case Json::value_t::string:
        return QString::fromStdString(value.get<std::string>());
    case Json::value_t::array: {
        QVariantList list;
        for (const Json& item : value)
            list.append(jsonToVariant(item));
        return list;
    }
    case Json::value_t::object: {
        QVariantMap map;
        for (auto it = value.begin(); it != value.end(); ++it) {
            // QVariantMap sorts by key, so the object's member order is not kept.
            map.insert(QString::fromStdString(it.key()), jsonToVariant(it.value()));
        }
        return map;
    }
    default:
        // JSON null ends here as an invalid QVariant.
        return {};
    }
}

} // namespace travaline
