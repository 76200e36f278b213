#pragma once

#include "prescriptions/PulaNumerow.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// "Dane puli numerów": adds a pool of prescription numbers by hand or edits
// one. The caller loads the pool into pula and dataPuli with the data
// module's WczytajPule (-1 for a new pool), sets idProfilu, calls Przygotuj
// and runs the dialog; Accepted means the row was stored. Nothing is stored
// before "Zapisz".
class TFormPulaDodaj : public QDialog
{
    Q_OBJECT

public:
    explicit TFormPulaDodaj(QWidget* parent = nullptr);

    bool nowaPula = true;
    _PulaNumerow pula; // the pool as loaded; idpuli -1 for none
    QString dataPuli;  // when it was entered, as stored
    int idProfilu = -1;
    // The pool's explicit numbers, kept as loaded and never written.
    QStringList numery;
    // The current number as it was when the dialog opened.
    QString numerBPoczatkowy;

    // Clears the dialog and, for an edit, fills it from pula.
    void Przygotuj(bool nowa);
    // Recomputes the two counts and what "<" and ">" may do.
    void OdswiezLiczniki();

public Q_SLOTS:
    void Button3Click();
    void AdvEditNazwaNumer1Change();
    void SpeedButtonNextClick();
    void SpeedButtonPrevClick();

private:
    QWidget* zbudujStrone();
    class _PulaNumerow pulaZPol() const;
    // The first failed check's message, empty when the pool may be stored.
    QString bladDanych() const;
    // Both give the reason of a failed save, empty when stored.
    QString zapiszNowa();
    QString zapiszZmiany();

    int m_idpuli = -1;

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* AdvEditNazwaNumer1 = nullptr;
    QLineEdit* AdvEditNazwaNumerO = nullptr;
    QLineEdit* AdvEditLiczbaRecept = nullptr;
    QLineEdit* AdvEditLiczbaDoWydruku = nullptr;
    QLineEdit* AdvEditNumerB = nullptr;
    QToolButton* SpeedButtonPrev = nullptr;
    QToolButton* SpeedButtonNext = nullptr;
    QLineEdit* AdvEditDataWpr = nullptr;
    QCheckBox* AdvOfficeCheckBoxAktywna = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
};

// A pool row's insertion time as the windows show it ("dd-MM-yyyy HH:mm");
// empty when the column holds no time.
QString DataPuliDoWyswietlenia(const QString& zapisana);
