/*
 * Lets only one SOAP request run at a time: wyslij refuses a second call, an address that is not
 * https or a network module without soap, then keeps a file-wide flag set while the module's soap
 * call runs, through a scoped Zajety.
 */
#include "platform/SoapTransport.h"

#include "platform/ModulSieci.h"

namespace
{

bool s_wTrakcie = false;

// Marks a request as running for as long as the object lives.
class Zajety
{
public:
    Zajety() { s_wTrakcie = true; }
    ~Zajety() { s_wTrakcie = false; }
    Zajety(const Zajety&) = delete;
    Zajety& operator=(const Zajety&) = delete;
};

} // namespace

bool SoapTransport::wTrakcie()
{
    return s_wTrakcie;
}

SoapTransport::Wynik SoapTransport::wyslij(const QUrl& adres, const QByteArray& koperta)
{
    Wynik wynik;
    if (s_wTrakcie) {
        wynik.blad = QStringLiteral("Poprzednie zapytanie jeszcze trwa.");
        return wynik;
    }
    if (adres.scheme() != QLatin1String("https")) {
        wynik.blad = QStringLiteral("Adres usługi nie jest adresem https: ") + adres.toString();
        return wynik;
    }
    const ModulSieci::Funkcje& siec = ModulSieci::funkcje();
    if (!siec.soap) {
        wynik.blad = siec.blad;
        return wynik;
    }
    // Taken only after every check has passed, so a refused call never clears the flag of a
    // request that is still running.
    const Zajety zajety;
    siec.soap(*this, adres, koperta, wynik);
    return wynik;
}
