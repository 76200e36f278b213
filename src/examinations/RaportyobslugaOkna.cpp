#include "examinations/RaportyobslugaOkna.h"

#include "data/Raportyobsluga.h"
#include "platform/Text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace
{

bool ZapisywanaKontrolka(const QObject* kontrolka)
{
    bool liczba = false;
    return !kontrolka->objectName().isEmpty() && kontrolka->property("tag").toInt(&liczba) == 10 &&
           liczba;
}

QString DoListy(QString tekst)
{
    return tekst.replace(u'\n', QStringLiteral("\r\n"));
}

QString DoKontrolki(QString tekst)
{
    return tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The kinds are told apart by their exact class, as the saved values always
// were: a control of any other class, derived ones included, is not saved.
bool JestKlasy(const QObject* kontrolka, const char* klasa)
{
    return qstrcmp(kontrolka->metaObject()->className(), klasa) == 0;
}

// The edit's text is kept as it stands.
void ObsluzEdit(KvzRaportForm& lista, QLineEdit* edit, int tryb)
{
    if (tryb == ObsluzWyczysc)
        edit->setText(QString());
    else if (tryb == ObsluzZbierz && !edit->text().isEmpty())
        lista.Dodaj({edit->objectName(), DoListy(edit->text())});
    else if (tryb == ObsluzUstaw)
        edit->setText(DoKontrolki(lista.Znajdz(edit->objectName()).wartosc));
}

// The memo's text is trimmed both ways; a memo of blanks is still saved (with
// an empty value).
void ObsluzMemo(KvzRaportForm& lista, QPlainTextEdit* memo, int tryb)
{
    if (tryb == ObsluzWyczysc)
        memo->setPlainText(QString());
    else if (tryb == ObsluzZbierz && !memo->toPlainText().isEmpty())
        lista.Dodaj({memo->objectName(), trimText(DoListy(memo->toPlainText()))});
    else if (tryb == ObsluzUstaw)
        memo->setPlainText(DoKontrolki(trimText(lista.Znajdz(memo->objectName()).wartosc)));
}

} // namespace

void Obsluz(KvzRaportForm& lista, QWidget* forma, int tryb)
{
    if (tryb == ObsluzZbierz)
        lista.Wyczysc();
    if (!forma)
        return;
    // findChildren gives a child before its own children, siblings in the order
    // they were given their parent.
    const QList<QWidget*> kontrolki = forma->findChildren<QWidget*>();
    for (QWidget* kontrolka : kontrolki) {
        if (!ZapisywanaKontrolka(kontrolka))
            continue;
        if (JestKlasy(kontrolka, "QLineEdit"))
            ObsluzEdit(lista, static_cast<QLineEdit*>(kontrolka), tryb);
        else if (JestKlasy(kontrolka, "QPlainTextEdit"))
            ObsluzMemo(lista, static_cast<QPlainTextEdit*>(kontrolka), tryb);
    }
}
