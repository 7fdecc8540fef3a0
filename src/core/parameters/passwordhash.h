// The stored form of the operator password: "pbkdf2-sha256$<iterations>$<salt>$<hash>", in Base64.
#pragma once

#include <QByteArray>
#include <QString>

QByteArray hashPassword(const QString& password);
bool isPasswordHash(const QByteArray& stored);
bool matchesPasswordHash(const QString& entered, const QByteArray& stored);
