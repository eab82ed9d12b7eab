#pragma once

#include <functional>
#include <utility>

// A yes/no flag that tells its owner whenever it changes, so that what shows it (the window's modified
// mark) follows every assignment without each place that sets it having to remember.
class TkvChangeFlag {
public:
    explicit TkvChangeFlag(std::function<void(bool)> onChange) : FOnChange(std::move(onChange)) {}
    TkvChangeFlag(const TkvChangeFlag&) = delete;

    TkvChangeFlag& operator=(bool value) {
        if (value != FValue) {
            FValue = value;
            FOnChange(value);
        }
        return *this;
    }
    operator bool() const { return FValue; }

private:
    std::function<void(bool)> FOnChange;
    bool FValue = false;
};
