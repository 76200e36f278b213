#pragma once

#include <QDialog>

#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "Dodawanie szablonów": the user confirms the names of ready-made templates
// (one per line of MemoBadani) and the extra-field captions they all get. The
// caller fills MemoBadani, calls UstawPola, runs the dialog and on OK reads
// the names and captions and inserts the templates; the dialog stores nothing.
class TFormObliczSubChemiczna : public QDialog
{
    Q_OBJECT

public:
    explicit TFormObliczSubChemiczna(QWidget* parent = nullptr);
    ~TFormObliczSubChemiczna() override;

    // The first caption "Rozpoznanie ICD-10", the other two empty.
    void UstawPola();

    QPlainTextEdit* MemoBadani = nullptr;
    std::array<QLineEdit*, 3> AdvEditPole{};

private:
    QTabWidget* PageControl1 = nullptr;
    QPushButton* ButtonDodaj = nullptr;
    QPushButton* ButtonAnuluj = nullptr;
};
