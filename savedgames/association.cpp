#include "savedgames/association.h"

namespace velmora::savedgames::association {

namespace {

// Inside a quoted Exec argument these four are escaped with a backslash, and
// "%" is doubled because it starts a field code.
std::string QuoteExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        else if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

// The escapes of every string value of a desktop entry, applied over the
// Exec quoting (so a backslash of the path ends up as four).
std::string EscapeEntryValue(const std::string& value) {
    std::string escaped;
    for (char c : value) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\n': escaped += "\\n"; break;
            case '\t': escaped += "\\t"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string DesktopExec(const std::string& programPath) {
    return EscapeEntryValue(QuoteExecArgument(programPath) + " %f");
}

std::string WindowsOpenCommand(const std::string& programPath) { return "\"" + programPath + "\" \"%1\""; }

std::vector<RegistryValue> WindowsRegistryValues(const std::string& programPath) {
    const std::string type = TypeName;
    return {
        {Extension, TypeName},
        {type, Description},
        {type + "\\DefaultIcon", programPath + IconIndexSuffix},
        {type + "\\Shell", ""},
        {type + "\\Shell\\Open", OpenVerb},
        {type + "\\Shell\\Open\\Command", WindowsOpenCommand(programPath)},
    };
}

std::vector<std::string> WindowsRegistryKeysToRemove() { return {Extension, TypeName}; }

}  // namespace velmora::savedgames::association
