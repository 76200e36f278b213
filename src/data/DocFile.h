#pragma once

#include <QString>

// Common base of the program's polymorphic objects.
class P_Object
{
public:
    P_Object() = default;
    P_Object(const P_Object&) = default;
    P_Object(P_Object&&) = default;
    P_Object& operator=(const P_Object&) = default;
    P_Object& operator=(P_Object&&) = default;
    virtual ~P_Object() = default;

    virtual void Odswiez() {}
};

// One document attached to an examination. The file itself lives in the
// attached-documents folder beside the data file under a GUID name, so two
// attachments called "wynik.pdf" never overwrite each other.
class P_DocFile : public P_Object
{
public:
    QString plik;  // stored file name: GUID + extension of the attached file
    QString nazwa; // what the user sees
    QString data;  // date added, "dd-MM-yyyy"

    QString NazwaPliku() const;
    QString PelnaSciezka() const;
    // kopiuj set: copies zrodlo into the attached-documents folder under a new
    // name and takes that name; false when the copy failed (plik is then kept,
    // and the caller tells the user). kopiuj clear: takes zrodlo as the stored
    // name; always true.
    bool UstawPlik(const QString& zrodlo, bool kopiuj);

private:
    static QString rozszerzenie(const QString& zrodlo);
};
