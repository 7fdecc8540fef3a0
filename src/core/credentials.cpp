/*
 * Looks up one value by its key in a JSON file, which is first written with built-in values if it
 * doesn't exist. Nothing is cached, so an edit of the file counts from the next call on.
 */
#include "core/credentials.h"

#include "platform/files.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <tuple>

namespace {

constexpr char serviceCodeKey[] = "serviceAccessCode";
constexpr char cameraPasswordKey[] = "networkCameraPassword";

QString credential(const QString& key)
{
    const QJsonObject factory{{serviceCodeKey, "6945"}, {cameraPasswordKey, "mqtw6085"}};
    if (!QFile::exists(credentialsFile)) {
        // If this fails, the factory values serve all the same.
        std::ignore =
            platform::replaceFile(credentialsFile, QJsonDocument(factory).toJson(), platform::FileAccess::OwnerOnly);
    }

    const QByteArray stored = platform::readFile(credentialsFile).value_or(QByteArray());
    // A missing key, an unreadable file and a value that isn't a JSON string all arrive here as an
    // empty string and lead to the built-in value.
    const QString value = QJsonDocument::fromJson(stored).object().value(key).toString();
    return value.isEmpty() ? factory.value(key).toString() : value;
}

} // namespace

QString serviceAccessCode()
{
    return credential(serviceCodeKey);
}

QString networkCameraPassword()
{
    return credential(cameraPasswordKey);
}
