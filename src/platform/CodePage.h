#pragma once

#include <QByteArray>
#include <QString>

// Polish Windows code page 1250, used only at the edges where old files and
// services still speak it.
QString decodeCp1250(const QByteArray& bytes);
QByteArray encodeCp1250(const QString& text);

// True when the bytes are well-formed UTF-8 (ASCII included).
bool isValidUtf8(const QByteArray& bytes);

// UTF-8 when the bytes are valid UTF-8, code page 1250 otherwise.
QString decodeUtf8OrCp1250(const QByteArray& bytes);
