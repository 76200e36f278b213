/*
 * Maps an extra field's caption to the name of its phrase dictionary, and turns a document title
 * into its listed name by dropping control characters.
 */
#include "examinations/BadanieFunkcje.h"

QString TypSlownikaPola(const QString& podpis)
{
    if (podpis == QLatin1String("Rozpoznanie ICD-10"))
        return QStringLiteral("ICD10");
    return QStringLiteral("FR_") + podpis;
}

QString NazwaDokumentu(const QString& tytul)
{
    QString nazwa;
    nazwa.reserve(tytul.size());
    for (const QChar znak : tytul) {
        if (znak.category() == QChar::Other_Control)
            continue;
        nazwa.append(znak);
    }
    return nazwa;
}
