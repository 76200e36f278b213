#pragma once

#include <QProcess>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// A CUPS server of the test's own, in a temporary folder, with one printer
// "PDF" that writes every job as a PDF file through cups-pdf. It needs root
// (cups-pdf runs only under a server started as root); uruchom() says why
// when it cannot run, and the test skips.
class SerwerCups
{
public:
    ~SerwerCups() { zatrzymaj(); }

    // "" when the server runs and the printer is set up; else why not. A
    // PPD file given replaces cups-pdf's own (it must keep its filter).
    QString uruchom(const QString& plikPpd = QString());
    void zatrzymaj();

    static bool czekaj(const std::function<bool()>& warunek, int ms);

    // cups-pdf's own PPD with an InputSlot of these (keyword, name) choices,
    // written into the server's folder; "" when it cannot be written.
    QString ppdZPodajnikami(const QList<QPair<QString, QString>>& podajniki);

    QString gniazdo;

private:
    void zapisz(const QString& nazwa, const QString& tekst);

    QTemporaryDir m_tymczasowy;
    QString m_folder;
    QProcess m_cupsd;
};

// Where cups-pdf puts the jobs of this user: the Out setting of its
// configuration, ${HOME} and ${USER} filled in.
QString folderWydrukowCupsPdf();

// The PDF files in a folder.
QSet<QString> plikiPdf(const QString& folder);

// Waits for a new PDF file in cups-pdf's folder, whole; "" after ms.
QString czekajNaNowyPdf(const QSet<QString>& przed, int ms);
