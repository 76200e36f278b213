/*
 * Dialog that adds or edits a user's own drug record, kept in Zapytanie. Przygotuj sets new or
 * edit mode and fills the fields from Zapytanie, or blank for a new drug. Saving copies the fields
 * over a copy of Zapytanie, writes it through DataModuleFak and, only on success, stores it back
 * in Zapytanie and accepts, so the saved record is read from there. For a compounded drug
 * (receptura) one free-text box replaces the dosage, form, strength, pack, unit and quantity
 * fields.
 */
#include "prescriptions/LekEdycja.h"

#include "data/BazaDanych.h"
#include "platform/DialogService.h"
#include "platform/widgets/KolejnoscTab.h"
#include "platform/widgets/PomocnikiWidzetow.h"
#include "platform/widgets/RozmiarOkna.h"
#include "prescriptions/PolaLeku.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormLekDodaj::TFormLekDodaj(QWidget* parent) : QDialog(parent)
{
    UstawKolejnoscTab(this);
    setObjectName(QStringLiteral("FormLekDodaj"));
    setWindowTitle(QStringLiteral("Nowy lek"));

    auto* siatka = new QGridLayout;
    // Each line edit is the buddy of its label, both placed in row wiersz with the label in column
    // 0; returning the pair lets the loop collect both for hiding.
    const auto edycja = [&](const char* nazwa, const QString& podpis, int wiersz) {
        auto* pole = new QLineEdit(this);
        pole->setObjectName(QLatin1String(nazwa));
        auto* etykieta = new QLabel(podpis, this);
        etykieta->setBuddy(pole);
        siatka->addWidget(etykieta, wiersz, 0);
        siatka->addWidget(pole, wiersz, 1);
        return std::pair{pole, etykieta};
    };
    AdvEditNazwa = edycja("AdvEditNazwa", QStringLiteral("Nazwa"), 0).first;
    AdvOfficeCheckBoxReceptura = new QCheckBox(QStringLiteral("Lek recepturowy"), this);
    AdvOfficeCheckBoxReceptura->setObjectName(QStringLiteral("AdvOfficeCheckBoxReceptura"));
    siatka->addWidget(AdvOfficeCheckBoxReceptura, 1, 1);
    MemoTresc = new QPlainTextEdit(this);
    MemoTresc->setObjectName(QStringLiteral("MemoTresc"));
    // The text box spans rows 2 to 7, the same rows as the six plain fields;
    // AdvOfficeCheckBoxRecepturaClick shows only one of the two at a time.
    siatka->addWidget(MemoTresc, 2, 0, 6, 2);
    int wiersz = 2;
    for (auto [pole, nazwa, podpis] :
         {std::tuple{&AdvEditDawkowanie, "AdvEditDawkowanie", "Dawkowanie"},
          std::tuple{&AdvEditPostac, "AdvEditPostac", "Postać"},
          std::tuple{&AdvEditDawka, "AdvEditDawka", "Dawka"},
          std::tuple{&AdvEditOpakowanie, "AdvEditOpakowanie", "Opakowanie"},
          std::tuple{&AdvEditJM, "AdvEditJM", "Jednostka miary"},
          std::tuple{&AdvEditIlosc, "AdvEditIlosc", "Domyślna ilość"}}) {
        auto [e, l] = edycja(nazwa, QString::fromUtf8(podpis), wiersz++);
        *pole = e;
        m_zwykle << e << l;
    }
    AdvOfficeComboBoxOdplatnosc = new QComboBox(this);
    AdvOfficeComboBoxOdplatnosc->setObjectName(QStringLiteral("AdvOfficeComboBoxOdplatnosc"));
    AdvOfficeComboBoxOdplatnosc->addItems(PoziomyOdplatnosci());
    auto* etykietaOdplatnosci = new QLabel(QStringLiteral("Odpłatność"), this);
    etykietaOdplatnosci->setBuddy(AdvOfficeComboBoxOdplatnosc);
    siatka->addWidget(etykietaOdplatnosci, 8, 0);
    siatka->addWidget(AdvOfficeComboBoxOdplatnosc, 8, 1, Qt::AlignLeft);
    siatka->setColumnStretch(1, 1);

    auto* zapisz = przycisk(QStringLiteral("ButtonZapisz"), QStringLiteral("Zapisz"), this);
    zapisz->setDefault(true);
    auto* zamknij = przycisk(QStringLiteral("ButtonZamknij"), QStringLiteral("Zamknij"), this);
    connect(zapisz, &QPushButton::clicked, this, &TFormLekDodaj::ButtonZapiszClick);
    connect(zamknij, &QPushButton::clicked, this, &QDialog::reject);
    connect(AdvOfficeCheckBoxReceptura, &QCheckBox::clicked, this,
            &TFormLekDodaj::AdvOfficeCheckBoxRecepturaClick);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(zapisz);
    przyciski->addWidget(zamknij);

    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka);
    uklad->addStretch(1);
    uklad->addLayout(przyciski);
    UstawRozmiarOkna(this, QSize(460, 360));
}

void TFormLekDodaj::Przygotuj(bool nowy)
{
    Nowy = nowy;
    setWindowTitle(nowy ? QStringLiteral("Nowy lek") : QStringLiteral("Edycja leku"));
    // Copied before Zapytanie is cleared: for a new drug both the fields and Zapytanie start
    // blank, so the save's copy carries nothing from an earlier record.
    const LekWlasny lek = nowy ? LekWlasny() : Zapytanie;
    if (nowy)
        Zapytanie = LekWlasny();
    AdvEditNazwa->setText(lek.nazwa);
    AdvEditDawkowanie->setText(lek.Dawakowanie);
    AdvEditPostac->setText(lek.Postac);
    AdvEditDawka->setText(lek.Dawka);
    AdvEditOpakowanie->setText(lek.IloscWOpakowaniu);
    AdvEditJM->setText(lek.JednostkaMiary);
    AdvEditIlosc->setText(lek.Ilosc);
    // Stored with CRLF line ends; the editor uses LF, turned back into CRLF on save.
    MemoTresc->setPlainText(
        QString(lek.Tresc).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    AdvOfficeCheckBoxReceptura->setChecked(lek.receptura);
    AdvOfficeComboBoxOdplatnosc->setCurrentText(PoziomOdplatnosci(lek.odplatnosc));
    // setChecked does not emit clicked, so the visibility is updated here by a direct call.
    AdvOfficeCheckBoxRecepturaClick();
}

void TFormLekDodaj::AdvOfficeCheckBoxRecepturaClick()
{
    const bool receptura = AdvOfficeCheckBoxReceptura->isChecked();
    MemoTresc->setVisible(receptura);
    for (QWidget* w : std::as_const(m_zwykle))
        w->setVisible(!receptura);
}

void TFormLekDodaj::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // After the base show, so the name field gets focus each time the dialog opens.
    AdvEditNazwa->setFocus();
}

void TFormLekDodaj::ButtonZapiszClick()
{
    // Only the name is required; every other field may stay empty.
    if (AdvEditNazwa->text().isEmpty()) {
        dialogs().message(QStringLiteral("Wypełnij pole [Nazwa leku]"));
        return;
    }
    // Starting from Zapytanie keeps any parts of the record that this dialog does not edit.
    LekWlasny lek = Zapytanie;
    lek.receptura = AdvOfficeCheckBoxReceptura->isChecked();
    lek.nazwa = AdvEditNazwa->text();
    lek.Dawakowanie = AdvEditDawkowanie->text();
    lek.Postac = AdvEditPostac->text();
    lek.Dawka = AdvEditDawka->text();
    lek.IloscWOpakowaniu = AdvEditOpakowanie->text();
    lek.JednostkaMiary = AdvEditJM->text();
    lek.Ilosc = AdvEditIlosc->text();
    lek.Tresc = MemoTresc->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    lek.odplatnosc = AdvOfficeComboBoxOdplatnosc->currentText();
    // A missing database module counts as a failed save, and the message then carries no error
    // detail.
    if (!DataModuleFak || !lek.Zapisz(*DataModuleFak)) {
        dialogs().message(QStringLiteral("Nie udało się zapisać leku.\n\n") +
                          (DataModuleFak ? DataModuleFak->OstatniBlad() : QString()));
        return;
    }
    // Only a successful save updates Zapytanie; after a failure or Zamknij it still holds what
    // Przygotuj left.
    Zapytanie = lek;
    accept();
}
