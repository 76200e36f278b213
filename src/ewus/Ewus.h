#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>

class QDateTime;

// The client of eWUŚ, the payer's service that tells whether a person (by
// PESEL) is in the central register of the insured and entitled to care.
// It logs in, keeps the session between checks, asks for the status of one
// PESEL, classifies the service's faults, reads the answer by plain text
// search (the answer is code page 1250 text; its Polish letters come as
// double-escaped references) and keeps each successful answer in a file.
//
// Requests are synchronous for the caller; the windows keep painting while
// an answer is awaited.
class eWUS
{
public:
    // Where the requests go. The program always uses the payer's production
    // service; tests point the client at a server of their own.
    struct Polaczenie {
        QUrl adresLogowania = QUrl(
            QStringLiteral("https://ewus.nfz.gov.pl/ws-broker-server-ewus/services/Auth?wsdl"));
        QUrl adresBrokera = QUrl(QStringLiteral(
            "https://ewus.nfz.gov.pl/ws-broker-server-ewus/services/ServiceBroker?wsdl"));
        // Trusted certificate authorities, each in PEM; empty: the system's.
        QList<QByteArray> certyfikatyCA;
        // Longest wait for one request.
        int limitCzasuMs = 30000;
    };

    // A real answer is a few kB: a longer one is not read on, and is taken as
    // no answer.
    static constexpr qsizetype MaksOdpowiedzi = 1024 * 1024;

    // Credentials (from the settings).
    QString login;
    QString domena; // payer branch, "01".."16"
    QString typ;    // "SWD" or "LEK"
    QString idSwd;  // provider's or doctor's identifier; may be empty
    QString haslo;

    // The session held between checks; both empty without a login.
    QString sesja; // 32 characters
    QString token; // 22 characters

    // Result of the last check.
    QString pesel;
    QString idOperacji;
    bool statusCwu = false;   // the person is in the register
    bool statusUbezp = false; // the person is entitled to care
    bool statusDN = false;    // the entitlement carries the mark DN

    // Outcome of the last operation.
    bool blad = false;
    bool ponowneLogowanie = false; // the fault asks for a new login
    QString komunikat;             // for the user, when blad
    QString komunikatLogowania;    // the login answer's text, after a login
    QByteArray odpowiedz;          // the last answer's body as received (code page 1250)

    QString szablonLogowania;
    QString szablonStatusu;

    Polaczenie polaczenie;

    // Builds both envelope templates; with zapomnijSesje the session is
    // dropped, so the next check logs in again.
    void Przygotuj(bool zapomnijSesje);
    // Takes the credentials from the settings and prepares the client,
    // dropping the session exactly when a credential changed.
    void UstawDaneLogowania(const QString& login, const QString& domena, const QString& typ,
                            const QString& idSwd, const QString& haslo);

    // The status check, once more after a fault that asks for a new login.
    void SprawdzStatusZPonowieniem(const QString& pesel);
    // One status check, logging in first when no session is held.
    void SprawdzStatus(const QString& pesel);
    void Zaloguj();

    // What a request's answer does to the client. Zaloguj and SprawdzStatus
    // hand every answer they get to these; an empty body, or one longer than
    // MaksOdpowiedzi, stands for no answer.
    void PrzyjmijOdpowiedzLogowania(const QByteArray& tresc);
    void PrzyjmijOdpowiedzStatusu(const QString& pytanyPesel, const QByteArray& tresc);
    // Classifies odpowiedz: no answer, or one of the service's faults.
    void SprawdzBledy();

    // The envelopes as they are sent.
    QString KopertaLogowania() const;
    QString KopertaStatusu(const QString& pytanyPesel) const;

    // The text between the first opening tag and the first closing tag, the
    // double-escaped Polish letters decoded; empty when a tag is missing.
    static QByteArray Wytnij(const QByteArray& tekst, const QByteArray& otwarcie,
                             const QByteArray& zamkniecie);

    // Keeps the last answer in the folder. Nothing is written when the folder
    // is not given or does not exist. False, with the reason in *bladZapisu,
    // when the file could not be written.
    bool ZapiszOdpowiedz(const QString& folder, QString* bladZapisu = nullptr) const;
    // The answer file's name for a check at the given time, and its bytes.
    QString NazwaPlikuOdpowiedzi(const QDateTime& czas) const;
    QByteArray TrescPlikuOdpowiedzi() const;

    // "brak osoby w CWU", "osoba bez uprawnień", "uprawnienie do świadczeń DN"
    // or "uprawnienie do świadczeń".
    QString OpisStatusu() const;
    // The background for a status text: red, light green, or the tooltip
    // colour for any other text.
    static QColor KolorStatusu(const QString& status);

private:
    QByteArray wyslij(const QUrl& adres, const QString& koperta);
    void czytajSesje();
    void przyjmij(const QByteArray& tresc);
    void dodajBladTransportu();

    QString m_bladTransportu;
};

// The one client of the process.
extern eWUS gEwus;

// Puts gEwus back to its start state.
void resetEwus();

// Hands the eWUŚ credentials of the settings to gEwus, which keeps its login
// unless one of them changed. Called after the settings are read or saved
// and before each check.
void PrzejmijDaneLogowaniaEwus();
