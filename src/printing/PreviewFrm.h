#pragma once

#include "platform/Paginator.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QTextDocument;
class QToolButton;

// "Podgląd wydruku": the pages of a printout on the current printer, paged
// through and zoomed, printed ("Drukuj"), sent back for another printer
// ("Drukarka") or exported to RTF, DOC or PDF ("PDF").
//
// A caller sets the documents and the page layout, calls Button1Click (which
// lays the pages out and shows the first) and shows the window modally;
// afterwards zmianaDrukarki tells whether the user asked for another printer.
class TfrmPreview : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPreview(QWidget* parent = nullptr);

    // Not owned. Without a body there is nothing to show or export; the
    // header and footer may be null.
    QTextDocument* edytorTresci = nullptr;
    QTextDocument* edytorNaglowka = nullptr;
    QTextDocument* edytorStopki = nullptr;
    // The file name the export offers, without its extension; without one,
    // "Wydruk" and the day.
    QString nazwaEksportu;
    // Set by "Drukarka"; cleared whenever the window is shown.
    bool zmianaDrukarki = false;
    // Margins, header and footer distances and page numbers of the printed
    // pages; the PDF export takes its margins from here.
    UkladStrony RVPrint1;

    QPrintPreviewWidget* rvpp;
    QComboBox* cmb;
    QLabel* Label1;
    QToolButton* ButtonDrukuj;
    QToolButton* ButtonDrukarka;
    QToolButton* ButtonPDF;
    QToolButton* Button1; // "Pierwsza"
    QToolButton* Button2; // "Poprzednia"
    QToolButton* Button3; // "Następna"
    QToolButton* Button4; // "Ostatnia"

    // Writes header, body and footer as a PDF on A4 (landscape when the
    // printer is), opening it afterwards when asked. False, after a message,
    // when it could not be written.
    bool EksportPDF(const QString& plik, bool otworz);
    // Applies the zoom box's text.
    void UstawSkale();

    int liczbaStron() const;
    int biezacaStrona() const;

public Q_SLOTS:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void ButtonDrukujClick();
    void ButtonDrukarkaClick();
    void ButtonPDFClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    QWidget* zbudujPasek();
    QToolButton* przycisk(const QString& nazwa, const QString& tekst, const QString& ikona,
                          int zapasowa);
    UkladStrony ukladNa(const QPrinter& drukarka) const;
    void rysuj(QPrinter* drukarka);
    void odswiez();
    void pokazStrone(int strona);
    void pokazNumerStrony();
    void pokazSkale();
    void zapiszRtf(const QString& plik);

    // What the pages were last laid out from, to lay them out again only when
    // something changed.
    struct Stan {
        const QTextDocument* tresc = nullptr;
        const QTextDocument* naglowek = nullptr;
        const QTextDocument* stopka = nullptr;
        int wersjaTresci = -1;
        int wersjaNaglowka = -1;
        int wersjaStopki = -1;
        QPageLayout strona;
        bool operator==(const Stan&) const = default;
    };
    Stan biezacyStan() const;
    Stan m_rozlozono;
    int m_skala = 0;
};
