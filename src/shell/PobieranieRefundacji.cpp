#include "shell/PobieranieRefundacji.h"

#include "platform/DialogService.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace
{

bool zapisz(const QString& sciezka, const QByteArray& dane)
{
    QDir().mkpath(QFileInfo(sciezka).absolutePath());
    QSaveFile plik(sciezka);
    return plik.open(QIODevice::WriteOnly) && plik.write(dane) == dane.size() && plik.commit();
}

} // namespace

bool PobierzListeRefundacji(const QString& adres, const QString& sciezka, HttpClient& klient,
                            const std::function<void()>& poZgodzie)
{
    if (dialogs().question(QStringLiteral(
            "Czy chcesz pobrać aktualną bazę leków refundowanych?")) != DialogService::Answer::Yes)
        return false;
    if (poZgodzie)
        poZgodzie();
    for (;;) {
        const HttpClient::Result wynik = klient.get(QUrl(adres));
        if (wynik.ok && zapisz(sciezka, wynik.body)) {
            dialogs().message(QStringLiteral("Baza leków została pobrana."));
            return true;
        }
        if (wynik.status == 404) {
            dialogs().message(QStringLiteral("Brak pliku z bazą leków refundowanych na serwerze."));
            return false;
        }
        if (dialogs().question(QStringLiteral("Wystąpił błąd podczas pobierania pliku z "
                                              "serwera.\n\nCzy spróbować ponownie?")) !=
            DialogService::Answer::Yes)
            return false;
    }
}
