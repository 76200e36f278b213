#include "patients/CzytnikCSV.h"

#include "platform/KomunikatBledu.h"

#include <QByteArray>
#include <QIODevice>

namespace
{

constexpr qint64 Porcja = 64 * 1024;

// The length of the UTF-8 sequence a byte begins; 0 for a byte that begins
// none (a continuation byte, or one never valid).
int dlugoscSekwencji(unsigned char bajt)
{
    if (bajt < 0x80)
        return 1;
    if (bajt >= 0xC2 && bajt <= 0xDF)
        return 2;
    if (bajt >= 0xE0 && bajt <= 0xEF)
        return 3;
    if (bajt >= 0xF0 && bajt <= 0xF4)
        return 4;
    return 0;
}

// How many bytes at the end of a part begin a sequence the next part ends.
qsizetype niedokonczone(const QByteArray& czesc)
{
    for (qsizetype wstecz = 1; wstecz <= 3 && wstecz <= czesc.size(); ++wstecz) {
        const auto bajt = static_cast<unsigned char>(czesc[czesc.size() - wstecz]);
        if ((bajt & 0xC0) == 0x80)
            continue; // a continuation byte: its lead byte is further back
        const int dlugosc = dlugoscSekwencji(bajt);
        return dlugosc > wstecz ? wstecz : 0;
    }
    return 0;
}

// Each run of line breaks inside quotes (an empty line too) becomes one blank.
void jednaLinia(QString& rekord)
{
    qsizetype doKtorego = 0;
    bool poLamaniu = false;
    QChar* const tekst = rekord.data();
    for (qsizetype i = 0; i < rekord.size(); ++i) {
        const QChar znak = tekst[i];
        const bool lamanie = znak == u'\r' || znak == u'\n';
        if (lamanie && poLamaniu)
            continue;
        tekst[doKtorego++] = lamanie ? QChar(u' ') : znak;
        poLamaniu = lamanie;
    }
    rekord.truncate(doKtorego);
}

QString niezamkniete(qint64 linia)
{
    return QStringLiteral("Wiersz %1: pole otwarte cudzysłowem nie zostało zamknięte. Plik nie "
                          "został wczytany.")
        .arg(linia);
}

QString zaWieleWierszy(qint64 linia)
{
    return QStringLiteral("Wiersz %1: pole otwarte cudzysłowem obejmuje ponad %2 wierszy pliku. "
                          "Plik nie został wczytany. Sprawdź, czy w nim nie brakuje cudzysłowu "
                          "zamykającego pole.")
        .arg(linia)
        .arg(CzytnikCSV::NajwiecejLamanWPolu + 1);
}

} // namespace

CzytnikCSV::CzytnikCSV(QIODevice& plik, QChar separator)
    : m_plik(plik), m_separator(separator.unicode())
{
}

bool CzytnikCSV::odPoczatku()
{
    m_blad.clear();
    m_tekst.clear();
    m_poz = 0;
    m_koniecPliku = false;
    m_linia = 1;
    m_liniaRekordu = 0;
    if (!m_plik.isSequential() && m_plik.size() > NajwiekszyPlik) {
        przerwij(QStringLiteral("Plik ma ponad %1 GB, więcej niż jakakolwiek lista pacjentów: nie "
                                "został wczytany.")
                     .arg(NajwiekszyPlik / (1024 * 1024 * 1024)));
        return false;
    }
    if (!m_otwarty && !ustalKodowanie())
        return false;
    m_otwarty = true;
    if (!m_plik.seek(m_poczatekTekstu)) {
        przerwij(
            KomunikatBledu(QStringLiteral("Nie udało się odczytać pliku."), m_plik.errorString()));
        return false;
    }
    if (m_cp1250) {
        m_dekoder = QStringDecoder("windows-1250");
        if (!m_dekoder.isValid())
            m_dekoder = QStringDecoder(QStringConverter::Latin1);
    } else {
        m_dekoder = QStringDecoder(m_kodowanie);
    }
    return true;
}

// The byte-order mark, or else one pass over the bytes: only a file that is
// UTF-8 from its first byte to its last is read as UTF-8.
bool CzytnikCSV::ustalKodowanie()
{
    if (!m_plik.seek(0)) {
        przerwij(
            KomunikatBledu(QStringLiteral("Nie udało się odczytać pliku."), m_plik.errorString()));
        return false;
    }
    const QByteArray znacznik = m_plik.peek(3);
    if (znacznik.startsWith("\xEF\xBB\xBF")) {
        m_poczatekTekstu = 3;
        m_kodowanie = QStringConverter::Utf8;
        return true;
    }
    if (znacznik.startsWith("\xFF\xFE") || znacznik.startsWith("\xFE\xFF")) {
        m_poczatekTekstu = 2;
        m_kodowanie =
            znacznik.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        return true;
    }
    m_poczatekTekstu = 0;
    m_kodowanie = QStringConverter::Utf8;
    QByteArray reszta;
    for (;;) {
        const QByteArray porcja = m_plik.read(Porcja);
        if (porcja.isEmpty() && !m_plik.atEnd()) {
            przerwij(KomunikatBledu(QStringLiteral("Nie udało się odczytać pliku."),
                                    m_plik.errorString()));
            return false;
        }
        const bool ostatnia = porcja.isEmpty();
        QByteArray czesc = reszta + porcja;
        const qsizetype przeniesc = ostatnia ? 0 : niedokonczone(czesc);
        reszta = czesc.right(przeniesc);
        czesc.chop(przeniesc);
        QStringDecoder sprawdzenie(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString tekst = sprawdzenie.decode(czesc);
        if (sprawdzenie.hasError()) {
            m_cp1250 = true;
            return true;
        }
        if (ostatnia)
            return true;
    }
}

bool CzytnikCSV::doczytaj()
{
    const QByteArray bajty = m_plik.read(Porcja);
    if (bajty.isEmpty()) {
        if (!m_plik.atEnd()) {
            przerwij(KomunikatBledu(QStringLiteral("Nie udało się odczytać pliku."),
                                    m_plik.errorString()));
            return false;
        }
        m_koniecPliku = true;
        return true;
    }
    // Decoded straight after what is left, with no string of its own.
    const qsizetype bylo = m_tekst.size();
    m_tekst.resize(bylo + m_dekoder.requiredSpace(bajty.size()));
    QChar* const koniec = m_dekoder.appendToBuffer(m_tekst.data() + bylo, bajty);
    m_tekst.truncate(koniec - m_tekst.constData());
    return true;
}

void CzytnikCSV::przerwij(const QString& powod)
{
    m_blad = powod;
}

bool CzytnikCSV::nastepny(QString& rekord)
{
    if (!m_otwarty || !m_blad.isEmpty())
        return false;
    // The state of TDataModuleFak::PodzielLinieCSV: whether the field has
    // taken a character yet, and whether quotes are open. Blanks at the
    // start of a line are trimmed off before it is split.
    bool pustePole = true;
    bool wCudzyslowie = false;
    bool naPoczatku = true;
    bool lamania = false;
    const qint64 linia = m_linia;
    // Where the quotes last opened, and the line breaks they have taken.
    qint64 liniaCudzyslowu = 0;
    int lamaniaWPolu = 0;
    qsizetype i = m_poz;
    for (;;) {
        // One character ahead is needed: a doubled quote, CR LF.
        if (i + 1 >= m_tekst.size() && !m_koniecPliku) {
            m_tekst.remove(0, m_poz);
            i -= m_poz;
            m_poz = 0;
            if (!doczytaj())
                return false;
            continue;
        }
        if (i - m_poz > NajdluzszyRekord) {
            przerwij(QStringLiteral("Wiersz %1 pliku ma ponad %2 znaków, a tak długich danych "
                                    "pacjenta nie ma: plik nie został wczytany. Sprawdź, czy w "
                                    "nim nie brakuje cudzysłowu zamykającego pole.")
                         .arg(linia)
                         .arg(NajdluzszyRekord));
            return false;
        }
        if (i >= m_tekst.size()) {
            if (i == m_poz)
                return false; // the last line ended with its line break
            // Else the rest of the file would be one field of one record.
            if (wCudzyslowie) {
                przerwij(niezamkniete(liniaCudzyslowu));
                return false;
            }
            rekord = m_tekst.sliced(m_poz, i - m_poz);
            m_poz = i;
            break;
        }
        const char16_t znak = m_tekst.at(i).unicode();
        if (znak == u'\r' || znak == u'\n') {
            const qsizetype dlugosc =
                znak == u'\r' && i + 1 < m_tekst.size() && m_tekst.at(i + 1) == u'\n' ? 2 : 1;
            ++m_linia;
            if (!wCudzyslowie) {
                rekord = m_tekst.sliced(m_poz, i - m_poz);
                m_poz = i + dlugosc;
                break;
            }
            if (++lamaniaWPolu > NajwiecejLamanWPolu) {
                przerwij(zaWieleWierszy(liniaCudzyslowu));
                return false;
            }
            lamania = true;
            pustePole = false;
            i += dlugosc;
            continue;
        }
        if (naPoczatku && znak <= u' ') {
            ++i;
            continue;
        }
        naPoczatku = false;
        if (znak == m_separator && !wCudzyslowie) {
            pustePole = true;
        } else if (pustePole && !wCudzyslowie) {
            if (znak == u'"') {
                wCudzyslowie = true;
                liniaCudzyslowu = m_linia;
                lamaniaWPolu = 0;
            } else {
                pustePole = false;
            }
        } else if (znak == u'"') {
            if (i + 1 < m_tekst.size() && m_tekst.at(i + 1) == u'"') {
                pustePole = false;
                ++i;
            } else {
                wCudzyslowie = false;
            }
        } else {
            pustePole = false;
        }
        ++i;
    }
    m_liniaRekordu = linia;
    if (lamania)
        jednaLinia(rekord);
    return true;
}
