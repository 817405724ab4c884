#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class GameObject;

/// Names for an enum's authored values. Specialise with `static constexpr std::array values{std::pair{E::A,
/// "A"}, ...}`; an enum without names is authored as its number.
template <class E>
struct EnumNames;

/// The authored name of an enum value, or its number when it has none.
template <class E>
std::string EnumName(E value) {
    if constexpr (requires { EnumNames<E>::values; }) {
        for (auto& [enumValue, enumName] : EnumNames<E>::values) {
            if (enumValue == value) {
                return std::string(enumName);
            }
        }
    }
    return std::to_string(static_cast<int>(value));
}

/// How a type other than the built-in ones is authored. Specialise with
/// `static void Visit(Fields& fields, std::string_view name, T& value)`.
template <class T>
struct FieldTraits;

/// A reference field waiting for its target: `bind` is given the object that the authored path names once all
/// of a scene's objects exist, and answers whether that object has what the field needs.
struct RefSlot {
    std::function<bool(GameObject&)> bind;
    const char* expected = "object";  // for messages: the mangled type name of a wanted component
};

/// An asset field: `assign` receives the loaded asset of the given type for an authored content key.
struct AssetSlot {
    std::type_index type;
    std::function<void(std::shared_ptr<void> asset, const std::string& key)> assign;
};

/// The authored fields of a component or record. A component declares each field once, in `Describe`, and
/// the scene loader reads the authored values through it; a field missing from the file keeps its default.
class Fields {
public:
    virtual ~Fields() = default;

    template <class T>
    void Add(std::string_view name, T& value);

    virtual void Value(std::string_view name, bool& value) = 0;
    virtual void Value(std::string_view name, int& value) = 0;
    virtual void Value(std::string_view name, float& value) = 0;
    virtual void Value(std::string_view name, std::string& value) = 0;
    virtual void Value(std::string_view name, Vec2& value) = 0;
    virtual void Value(std::string_view name, Vec3& value) = 0;
    virtual void Value(std::string_view name, Color& value) = 0;
    virtual void Value(std::string_view name, Rect& value) = 0;
    /// `names[i]` is the authored name of the value `values[i]`.
    virtual void Enum(std::string_view name, int& value,
                      const std::vector<std::pair<int, std::string_view>>& names) = 0;
    virtual void Reference(std::string_view name, RefSlot slot) = 0;
    virtual void Asset(std::string_view name, AssetSlot slot) = 0;
    /// A content key that must exist when the scene loads (scenes, templates and media loaded later).
    virtual void ContentKey(std::string_view name, std::string& key) = 0;
    /// Enter a nested record; false when it is not authored.
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;
    /// Enter a list; returns its authored length, or `SIZE_MAX` when it is not authored.
    virtual size_t BeginList(std::string_view name) = 0;
    virtual void BeginElement(size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndList() = 0;
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

template <class T>
void Fields::Add(std::string_view name, T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                  std::is_same_v<T, Color> || std::is_same_v<T, Rect>) {
        Value(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        std::vector<std::pair<int, std::string_view>> names;
        if constexpr (requires { EnumNames<T>::values; }) {
            for (auto& [enumValue, enumName] : EnumNames<T>::values) {
                names.emplace_back(static_cast<int>(enumValue), enumName);
            }
        }
        int number = static_cast<int>(value);
        Enum(name, number, names);
        value = static_cast<T>(number);
    } else if constexpr (detail::IsVector<T>::value) {
        size_t count = BeginList(name);
        if (count == static_cast<size_t>(-1)) {
            return;
        }
        value.clear();
        value.resize(count);
        for (size_t i = 0; i < count; ++i) {
            BeginElement(i);
            Add(std::string_view{}, value[i]);
            EndElement();
        }
        EndList();
    } else if constexpr (requires {
                             typename T::ValueType;
                             value.Raw();
                         }) {
        Add(name, value.Raw());  // a reactive property is authored as its initial value
    } else if constexpr (requires { FieldTraits<T>::Visit(*this, name, value); }) {
        FieldTraits<T>::Visit(*this, name, value);
    } else if constexpr (requires { value.Describe(*this); }) {
        if (BeginRecord(name)) {
            value.Describe(*this);
            EndRecord();
        }
    } else {
        static_assert(sizeof(T) == 0, "This type cannot be an authored field: give it Describe or FieldTraits");
    }
}

}  // namespace eng
