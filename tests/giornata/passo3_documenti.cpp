// Step 3: the paper of the incoming registration scanned (two pages from the feeder of
// SANE's test scanner), viewed, and a file attached to it and opened.
#include "giornata.h"
#include "passi.h"

#include "documents/frmprotvisallegati.h"
#include "documents/frmscan.h"
#include "documents/frmvisdocu1.h"
#include "registration/frmprotocollo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmo::giornata {

namespace {
// Takes the incoming registration through its paper side: scanning, viewing and attaching, each
// started from a toolbar button of the same registration window. What the modal windows show is
// copied into local variables by the queued handlers and compared after the windows have closed.
// The stored image is also counted in the database, and the opened attachment is compared byte for
// byte with the file that was attached. The scan must come before the viewing, which expects its
// two pages.
constexpr const char* Passo = "step 3 (scan, view, attach)";

// A one-page PDF the clerk attaches.
QString allegato()
{
    const QString file = giornata().lavoro + QStringLiteral("/Relazione del fornitore.pdf");
    QPdfWriter pdf(file);
    // The painter is declared after the writer and so is destroyed first, which ends the painting
    // while the writer still exists. The PDF is complete only once both are gone, that is, when
    // the function has returned.
    QPainter p(&pdf);
    p.drawText(QPointF(200, 200), QStringLiteral("Relazione del fornitore"));
    return file;
}
} // namespace

void passo3()
{
    Giornata& g = giornata();
    ASSERT_FALSE(g.entrata.isEmpty()) << Passo << ": step 1 left no incoming registration";
    ASSERT_TRUE(accedi(QStringLiteral("OPER9"), QStringLiteral("demo9"), Passo));
    dialoghi().reset();
    auto* f = apriRegistrazione(g.entrata, Passo);
    ASSERT_TRUE(f);

    // Two pages from the feeder, then "Registra".
    documents::limitePagineScansione(2);
    QStringList pagine;
    bool visto = false;
    dialoghi().queueModal([&](QWidget& w) {
        visto = true;
        // The cast is to a reference, so a window of another type raises std::bad_cast instead of
        // being driven by mistake.
        auto& s = dynamic_cast<documents::FrmSCAN&>(w);
        premi(pulsante(&s, QStringLiteral("Avvia Scansione")), Passo);
        // The page list is read after scanning and before "Registra", while the window still holds
        // it.
        for (int i = 0; i < s.Combo2->count(); ++i)
            pagine << s.Combo2->itemText(i);
        premi(pulsante(&s, QStringLiteral("Registra")), Passo);
    });
    premi(f->btnTB(4), Passo);
    documents::limitePagineScansione(0);
    EXPECT_TRUE(visto) << Passo << ": \"Scanner\" opened no scanning window";
    // Comparing the whole list checks the number of pages, their labels and their order at once.
    EXPECT_EQ(pagine, (QStringList{"1", "2"})) << Passo << ": the scan did not give two pages; messages: "
                                              << visti(messaggi()).toStdString();
    EXPECT_TRUE(messaggi().contains(documents::MsgRegistrazioneEffettuata))
        << Passo << ": the scanned pages were not stored; messages: " << visti(messaggi()).toStdString();
    // The two pages are expected as one stored image, hence a count of 1 and not 2.
    EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_Immagini WHERE Prot_Numero = '%1'").arg(g.entrata)),
              QStringLiteral("1"))
        << Passo << ": the image server holds no image of the registration";

    // Viewed: both pages.
    dialoghi().reset();
    QString npag;
    visto = false;
    dialoghi().queueModal([&](QWidget& w) {
        visto = true;
        npag = dynamic_cast<documents::FrmVisDocu1&>(w).TxtNpag->text();
    });
    premi(f->btnTB(5), Passo);
    EXPECT_TRUE(visto) << Passo << ": \"Docum.\" opened no viewer; messages: " << visti(messaggi()).toStdString();
    EXPECT_EQ(npag, QStringLiteral("2")) << Passo << ": the viewer does not show two pages; messages: "
                                         << visti(messaggi()).toStdString();

    // An attachment added, then opened in its preview.
    dialoghi().reset();
    const QString file = allegato();
    QString titolo;
    QByteArray aperto;
    visto = false;
    dialoghi().queueModal([&](QWidget& w) {
        visto = true;
        premi(controllo<QAbstractButton>(&w, QStringLiteral("CmdAggiungi")), Passo);
        scrivi(controllo<QWidget>(&w, QStringLiteral("TxtDescr")), QStringLiteral("Relazione"));
        scrivi(controllo<QWidget>(&w, QStringLiteral("TxtFile")), file);
        premi(controllo<QAbstractButton>(&w, QStringLiteral("cbbrowse")), Passo);
        // The preview opens from inside the attachments window, so its handler is queued there,
        // after the attachment has been added and just before the double click that needs it.
        dialoghi().queueModal([&](QWidget& p) {
            auto& v = dynamic_cast<documents::FrmProtVisAllegati&>(p);
            titolo = v.Label2->caption();
            aperto = test::readFile(v.WB1->file());
        });
        doppioClicRiga(controllo<QTreeWidget>(&w, QStringLiteral("LWallegati")), QStringLiteral("Relazione"), Passo);
    });
    premi(f->btnTB(8), Passo);
    EXPECT_TRUE(visto) << Passo << ": \"Allegati\" opened no window";
    // An empty title means that the inner handler never ran, a case the flag visto does not cover
    // since it speaks only for the outer window.
    EXPECT_EQ(titolo, QStringLiteral("Dettaglio Allegato: Relazione"))
        << Passo << ": the attachment did not open; messages: " << visti(messaggi()).toStdString();
    // The comparison is made inside EXPECT_TRUE, so a failure prints the message and not the bytes
    // of two PDF files.
    EXPECT_TRUE(aperto == test::readFile(file)) << Passo << ": the attachment opened is not the file attached";
    f->close();
}

} // namespace velmo::giornata
