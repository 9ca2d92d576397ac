#pragma once
// Environment variables set or unset for one test case, each put back as the
// test had it when the case ends, whatever the case set it to meanwhile.
#include <QByteArray>
#include <map>
#include <optional>
#include <string>

class TScopedEnvironment {
public:
    // Each variable named is set to its value, or unset where it has none.
    explicit TScopedEnvironment(const std::map<std::string, std::optional<QByteArray>>& values)
    {
        for (const auto& [name, value] : values) {
            saved_[name] = qEnvironmentVariableIsSet(name.c_str()) ? std::optional(qgetenv(name.c_str()))
                                                                   : std::nullopt;
            Set(name, value);
        }
    }
    ~TScopedEnvironment()
    {
        for (const auto& [name, value] : saved_)
            Set(name, value);
    }
    TScopedEnvironment(const TScopedEnvironment&) = delete;
    TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

private:
    static void Set(const std::string& name, const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name.c_str(), *value);
        else
            qunsetenv(name.c_str());
    }

    std::map<std::string, std::optional<QByteArray>> saved_;
};
