#pragma once

#include "data/BadaniaTyp.h"
#include "data/DocFiles.h"
#include "data/FunkcjeRekordow.h"
#include "data/PacjentInfo.h"
#include "data/ReceptaInfo.h"
#include "data/ReceptaWystawcaInfo.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class PasekFormatowania;
class TFormRaportGen;
class TFormSlownikWybor;
class TFormWystawRecepte;

// The examination window: one examination's description (rich text),
// conclusions, up to three extra fields captioned by the template, up to four
// photographs and the attached documents.
//
// Everything but the documents, the date and the names is kept in
// D_BADANIA.opis as the values of the controls with the tag 10 (see
// KvzRaportForm): MemoZdjecia, MemoOpis, AdvEditPole1..3, MemoWnioski.
//
// Calling pattern: fill pacjent, profil and dokumenty; Przygotuj; clear
// zapisano; show modally; then read zmienionyPacjent and zapisano. A new
// examination is prepared without a record, its content read with PobierzOpis,
// the row inserted by the caller, and prepared again with the record.
class TFormBadanieForm : public QDialog
{
    Q_OBJECT

public:
    // Height of one extra-field row, in pixels.
    static constexpr int WysokoscPola = 28;

    explicit TFormBadanieForm(QWidget* parent = nullptr);
    ~TFormBadanieForm() override;

    int idTypu = 0; // template id, or -1, -2, -3 for the legacy kinds
    // The caller's record; it outlives the showing. nullptr only while a new
    // examination is being prepared.
    _ReceptaInfo* badanie = nullptr;
    _PacjentInfo pacjent;
    _ReceptaWystawcaInfo profil;
    int idProfilu = -1;
    QString opis; // the opis text as loaded or last saved
    std::optional<_BadaniaTyp> typBadania;
    QString nazwa;
    QString nazwaWydruk;
    P_DocFiles dokumenty;
    QStringList listaLekow;
    bool zmieniono = false;
    bool zapisano = false;
    bool zmienionyPacjent = false;
    // Prescriptions were issued from this showing. They point at the
    // examination, so a new one must not be dropped unasked.
    bool wystawionoRecepty = false;
    // The patient's eWUŚ status as the visit panel saw it, for the
    // prescription window opened from here.
    StatusRecepty statusRecepty;

    void Przygotuj(int idTypu, _ReceptaInfo* badanie, int idProfilu, bool oznaczZmiany);
    // The opis text of what the window holds now; changes nothing else.
    QString PobierzOpis();
    // Stores the window into badanie and the database. A failure is reported;
    // the window then keeps its changes and badanie is left as it was.
    bool Zapisz();
    void UstawZmiany(bool zmiany);
    void PokazPacjenta();
    void OdswiezDokumenty(int wiersz);

    static QString TekstRTF(const QTextEdit* edytor);
    void ZapiszDoMemo();
    void LoadToRTF();

    // The prescription window issued prescriptions for this examination.
    void ReceptyWystawione();
    // The prescription window, made at its first use and kept.
    TFormWystawRecepte* FormWystawRecepte();
    // Attaches a copy of the file (a generated document) under the name made
    // from the title. A copy that fails is reported and nothing is attached.
    bool DolaczDokument(const QString& plik, const QString& tytul);

    // An item of the "Dokument" menu by its tag: the generator for the kind
    // (tag 11 a free document preset for a patient without entitlement);
    // when a document was generated and the user agrees, it is attached as a
    // PDF under its title.
    void ObslugaRaportu(int tag);
    // The phrase-dictionary chooser this window opens.
    TFormSlownikWybor* Slownik() const { return slownik; }

    // The stored paths of the photographs, in slot order.
    QStringList Zdjecia() const;

Q_SIGNALS:
    // "Drukuj" stored the examination; the printout is to be built and shown.
    void drukujZadane(int idbad);

public Q_SLOTS:
    // Run each time the window is shown.
    void FormActivate();
    // "Zapisz"
    void AdvGlowButtonEdytujClick();
    // "Drukuj"
    void AdvGlowButtonDrukujClick();
    // "Wstaw" and a click on an empty photo slot.
    void WstawZdjecia();
    // The remove button under slot 1..4.
    void UsunZdjecie(int slot);
    void DodajDokumenty();
    void ZmienNazweDokumentu();
    void OtworzDokument();
    void UsunDokument();
    // Every way of closing ends here: "Zamknij", Esc and the close box.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private Q_SLOTS:
    // Dictionary buttons: the conclusions, then the extra fields 1..3.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    // "Recepty"
    void AdvGlowButtonReceptyClick();

private:
    QWidget* zbudujPanelPrawy();
    QWidget* zbudujPacjenta();
    QWidget* zbudujNaglowek();
    QWidget* zbudujOpis();
    QWidget* zbudujPanelSrodkowy();
    QWidget* zbudujWierszPola(int k, QWidget* rodzic);
    QTabWidget* zbudujStrony();
    QWidget* zbudujStroneZdjec();
    QWidget* zbudujStroneDokumentow();
    QMenu* zbudujMenuDokumentow(QWidget* rodzic);
    void polaczZmiany();

    void ustawPola(int liczbaPol);
    void wyrownajPodpisy();
    void odswiezZdjecia();
    void ustawZdjecia(const QStringList& zdjecia);
    void SlownikKlik(int pole);
    void dokumentZmieniony(QTreeWidgetItem* wiersz, int kolumna);
    void zatwierdzNazweDokumentu();
    int wybranyDokument() const;

    // right-hand panel
    QPlainTextEdit* MemoZdjecia = nullptr;
    QPlainTextEdit* MemoOpis = nullptr;
    QToolButton* AdvGlowButtonEdytuj = nullptr;
    QToolButton* AdvGlowButtonDrukuj = nullptr;
    QToolButton* AdvGlowButtonRecepty = nullptr;
    QToolButton* AdvGlowButtonDokumenty = nullptr;
    QMenu* PopupMenuDokumenty = nullptr;
    QToolButton* AdvGlowButton1 = nullptr;
    // top and centre
    QLabel* HTMLabelPacjent = nullptr;
    QDateEdit* DateTimePickerDataBadania = nullptr;
    QLineEdit* LabeledEditNazwaWydruk = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    PasekFormatowania* PasekOpisu = nullptr;
    // below the description
    QWidget* PanelSrodkowy = nullptr;
    QWidget* AdvGroupBoxPola = nullptr;
    std::array<QWidget*, 3> AdvGroupBoxPole{};
    std::array<QLabel*, 3> EtykietaPola{};
    std::array<QLineEdit*, 3> AdvEditPole{};
    std::array<QToolButton*, 3> SpeedButtonPola{};
    QWidget* GroupBoxWnioski = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* MemoWnioski = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    // pages
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetZdjecia = nullptr;
    QWidget* TabSheetDokumenty = nullptr;
    std::array<QWidget*, 4> PaintBox{};
    std::array<QToolButton*, 4> SpeedButtonU{};
    QPushButton* ButtonWstawZdjecie = nullptr;
    QTreeWidget* AdvListViewDokumenty = nullptr;
    QPushButton* ButtonDodajDokument = nullptr;
    QPushButton* ButtonZmienNazwe = nullptr;
    QPushButton* ButtonOtworzDokument = nullptr;
    QPushButton* ButtonUsunDokument = nullptr;

    TFormRaportGen* raportGen = nullptr;
    TFormSlownikWybor* slownik = nullptr;

    bool odswiezanieDokumentow = false;
    TFormWystawRecepte* m_recepty = nullptr;
};
