#include "shell/PobieranieRefundacji.h"

#include "platform/DialogService.h"
#include "platform/KomunikatBledu.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace
{

// Written to a temporary file beside the list as it arrives; the list is
// replaced only when the whole answer came and was written.
HttpClient::Result pobierz(HttpClient& klient, const QString& adres, const QString& sciezka,
                           qint64 maksRozmiar, int limitCzasuMs)
{
    QDir().mkpath(QFileInfo(sciezka).absolutePath());
    QSaveFile plik(sciezka);
    if (!plik.open(QIODevice::WriteOnly)) {
        HttpClient::Result wynik;
        wynik.error = plik.errorString();
        return wynik;
    }
    const qint64 limit = klient.maxBytes;
    const int czas = klient.totalTimeoutMs;
    klient.maxBytes = maksRozmiar;
    klient.totalTimeoutMs = limitCzasuMs;
    HttpClient::Result wynik = klient.get(QUrl(adres), plik);
    klient.maxBytes = limit;
    klient.totalTimeoutMs = czas;
    if (!wynik.ok) {
        plik.cancelWriting();
        return wynik;
    }
    if (!plik.commit()) {
        wynik.ok = false;
        wynik.error = plik.errorString();
    }
    return wynik;
}

} // namespace

bool PobierzListeRefundacji(const QString& adres, const QString& sciezka, HttpClient& klient,
                            const std::function<void()>& poZgodzie, qint64 maksRozmiar,
                            int limitCzasuMs)
{
    if (dialogs().question(QStringLiteral(
            "Czy chcesz pobrać aktualną bazę leków refundowanych?")) != DialogService::Answer::Yes)
        return false;
    if (poZgodzie)
        poZgodzie();
    for (;;) {
        const HttpClient::Result wynik = pobierz(klient, adres, sciezka, maksRozmiar, limitCzasuMs);
        if (wynik.ok) {
            dialogs().message(QStringLiteral("Baza leków została pobrana."));
            return true;
        }
        // Asking again would fetch the same.
        if (wynik.tooLarge) {
            dialogs().message(KomunikatBledu(
                QStringLiteral("Plik na serwerze jest za duży jak na bazę leków refundowanych: "
                               "pobieranie przerwano, poprzednia baza została bez zmian."),
                wynik.error));
            return false;
        }
        // Without its network module the program cannot download at all,
        // and the module's message says what to do about it.
        if (wynik.noModule) {
            dialogs().message(wynik.error);
            return false;
        }
        if (wynik.cancelled) {
            dialogs().message(QStringLiteral("Pobieranie bazy leków refundowanych przerwano: "
                                             "poprzednia baza została bez zmian."));
            return false;
        }
        if (wynik.status == 404) {
            dialogs().message(QStringLiteral("Brak pliku z bazą leków refundowanych na serwerze."));
            return false;
        }
        // A download given up for its time says so.
        const QString pytanie =
            QStringLiteral("Wystąpił błąd podczas pobierania pliku z serwera.\n\nCzy spróbować "
                           "ponownie?");
        if (dialogs().question(wynik.timedOut ? KomunikatBledu(pytanie, wynik.error) : pytanie) !=
            DialogService::Answer::Yes)
            return false;
    }
}
