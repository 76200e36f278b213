#pragma once

#include <QDate>
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QPushButton;

// "Wydruk karty pacjenta": the date range and the print-date option of the
// patient card. One dialog serves the whole run of the program and keeps the
// user's last choice; the caller clears it (Wyczysc), shows it modally and
// reads zatwierdzono, dataOd, dataDo and pokazDate.
class TFormKartaPacjenta : public QDialog
{
    Q_OBJECT

public:
    explicit TFormKartaPacjenta(QWidget* parent = nullptr);

    bool zatwierdzono = false;
    // Both included. Without "Data od" the range starts at 31-12-1899,
    // without "Data do" it ends ten days after today.
    QDate dataOd;
    QDate dataDo;
    bool pokazDate = false;

    QCheckBox* AdvOfficeCheckBoxOd = nullptr;
    QDateEdit* DateTimePickerOd = nullptr;
    QCheckBox* AdvOfficeCheckBoxDo = nullptr;
    QDateEdit* DateTimePickerDo = nullptr;
    QCheckBox* AdvOfficeCheckBoxPokazDate = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonZamknij = nullptr;

    void Wyczysc();

public Q_SLOTS:
    void ButtonOKClick();
    void ButtonZamknijClick();
};
