#include "netsettings/stuconfig.h"

#include "addonlink/addonconfig.h"
#include "netsettings/jsonfile.h"

namespace {

constexpr std::pair<const char*, QString stuconfig::*> textKeys[] = {
    {"devicename", &stuconfig::devicename},
    {addonconfig::serverAddressKey, &stuconfig::serveraddr},
    {addonconfig::serverPortKey, &stuconfig::serverport},
};

constexpr std::pair<const char*, bool stuconfig::*> switchKeys[] = {
    {addonconfig::networkingKey, &stuconfig::worknetfunc},
    {addonconfig::videoKey, &stuconfig::workvideo},
};

// Where the networking program works, unless the file already says otherwise.
constexpr std::pair<const char*, const char*> defaultFolders[] = {
    {"videoapp_dir", "/root/zad-ORO/ved_adi/"},
    {"workspace", "/root/zad-ORO/ved_adi/workspace/"},
};

} // namespace

bool stuconfig::load()
{
    const std::optional<QJsonObject> file = readJsonFile(addonconfig::file);
    if (!file)
        return false;
    for (const auto& [key, field] : textKeys)
        this->*field = file->value(key).toString(this->*field);
    for (const auto& [key, field] : switchKeys)
        this->*field = file->value(key).toBool(this->*field);
    return true;
}

bool stuconfig::store() const
{
    const std::optional<QJsonObject> file = readJsonFile(addonconfig::file);
    if (!file && !platform::keepAside(addonconfig::file))
        return false;

    QJsonObject content = file.value_or(QJsonObject());
    for (const auto& [key, field] : textKeys)
        content[key] = this->*field;
    for (const auto& [key, field] : switchKeys)
        content[key] = this->*field;
    for (const auto& [key, folder] : defaultFolders) {
        if (!content.contains(key))
            content[key] = folder;
    }
    return replaceJsonFile(addonconfig::file, content);
}
