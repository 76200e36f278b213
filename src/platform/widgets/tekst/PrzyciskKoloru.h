#pragma once

#include <QToolButton>

// A button showing a colour; a click lets the user pick another.
class PrzyciskKoloru : public QToolButton
{
    Q_OBJECT

public:
    PrzyciskKoloru(const QColor& kolor, const QString& tytul, QWidget* rodzic);
    QColor Kolor() const { return m_kolor; }
    void UstawKolor(const QColor& kolor);

Q_SIGNALS:
    void zmieniony(const QColor& kolor);

private:
    QColor m_kolor;
    QString m_tytul;
};
