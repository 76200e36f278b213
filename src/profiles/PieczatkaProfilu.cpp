/*
 * Puts a stamp picture into a target folder and gives the bare file name to store. A picture
 * already in that folder is used in place. Otherwise the names "x.jpg", "x (1).jpg", "x (2).jpg"
 * and so on are tried in turn. A taken name is reused only when its file has the same size and
 * SHA-256 hash; the first free name gets a fresh copy.
 */
#include "profiles/PieczatkaProfilu.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

QByteArray skrot(const QString& plik)
{
    QFile f(plik);
    // An unreadable file gives an empty hash, which takiSam treats as "not the same".
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&f) ? hash.result() : QByteArray();
}

bool takiSam(const QString& a, const QString& b)
{
    // Size is compared first, so the hashes are computed only for files of equal length.
    if (QFileInfo(a).size() != QFileInfo(b).size())
        return false;
    const QByteArray sa = skrot(a);
    // Two unreadable files both hash to empty, and the isEmpty check keeps them from counting as
    // equal.
    return !sa.isEmpty() && sa == skrot(b);
}

// "stamp.jpg" with 2 gives "stamp (2).jpg".
QString nazwaZNumerem(const QString& nazwa, int n)
{
    const QFileInfo info(nazwa);
    const QString rdzen = info.completeBaseName();
    const QString rozszerzenie = info.suffix();
    const QString numer = QStringLiteral(" (%1)").arg(n);
    if (rozszerzenie.isEmpty())
        return nazwa + numer;
    return rdzen + numer + u'.' + rozszerzenie;
}

} // namespace

QString KopiujPieczatke(const QString& zrodlo, const QString& folder)
{
    const QFileInfo plik(zrodlo);
    if (!plik.isFile() || folder.isEmpty())
        return QString();
    const QDir cel(folder);
    if (!cel.exists() && !QDir().mkpath(folder))
        return QString();
    // Canonical paths make two spellings of the same folder compare equal. The picture is then not
    // copied onto itself.
    if (QFileInfo(plik.absolutePath()).canonicalFilePath() ==
        QFileInfo(cel.absolutePath()).canonicalFilePath())
        return plik.fileName();

    const QString nazwa = plik.fileName();
    // At most 10000 names are tried; when all are taken by other pictures the result is empty.
    for (int n = 0; n < 10000; ++n) {
        const QString kandydat = n == 0 ? nazwa : nazwaZNumerem(nazwa, n);
        const QString sciezka = cel.filePath(kandydat);
        if (QFileInfo::exists(sciezka)) {
            if (takiSam(zrodlo, sciezka))
                return kandydat;
            continue;
        }
        // QFile::copy never overwrites: a file that appeared meanwhile fails it.
        return QFile::copy(zrodlo, sciezka) ? kandydat : QString();
    }
    return QString();
}
