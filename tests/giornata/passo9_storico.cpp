// Step 9: the document of a registration of the former body's archive, opened from its
// window ("Consulta Storico Norvi - Mirto").
#include "giornata.h"
#include "passi.h"

#include "history/frmstorico.h"
#include "history/frmvisdocsto.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace velmo::giornata {

namespace {
// Finds an archived registration by number and direction, then opens its document in a modal
// viewer. What the viewer shows is copied into local variables while it is open and judged after
// it has closed, so the checks never touch a window that is gone.
constexpr const char* Passo = "step 9 (the former body's archive)";
}

void passo9()
{
    ASSERT_TRUE(accedi(QStringLiteral("OPER9"), QStringLiteral("demo9"), Passo));
    dialoghi().reset();
    ASSERT_TRUE(menu(QStringLiteral("MnuStoricoASL"), Passo));
    auto* f = finestra<history::FrmStoricoASL>(history::NomeFrmStoricoASL);
    ASSERT_TRUE(f) << Passo << ": the menu item opened no archive window";

    // The full number is typed here, year included: 2003 and then the seven digits 0000001.
    scrivi(f->txtNumeroProtocollo, QStringLiteral("20030000001"));
    premi(f->OptTipoProtoc(0), Passo);
    barra(QStringLiteral("CERCA"), Passo);
    EXPECT_EQ(f->OggettoX->text(), QStringLiteral("Fornitura di contatori per la rete idrica"))
        << Passo << ": the archived registration's subject is not shown; messages: " << visti(messaggi()).toStdString();

    QString pagine, caption;
    QSize area, pagina;
    bool visto = false;
    dialoghi().queueModal([&](QWidget& w) {
        visto = true;
        w.activateWindow();
        QApplication::processEvents();
        // The cast to a reference throws if some other window has opened, so nothing is read from
        // the wrong one.
        auto& v = dynamic_cast<history::FrmVisDocSto&>(w);
        caption = v.caption();
        pagine = v.TxtNpag->text();
        area = v.ImgEdit1->viewport()->size();
        // The page must lie within the area and fill at least nine tenths of one side. In an area
        // of 800x600, a page of 420x600 passes; one of 400x500 fails, being under both 720 and
        // 540.
        pagina = v.ImgEdit1->shownSize();
    });
    premi(f->btnTB(1), Passo);
    EXPECT_TRUE(visto) << Passo << ": \"Docum.\" opened no viewer; messages: " << visti(messaggi()).toStdString();
    EXPECT_EQ(pagine, QStringLiteral("3")) << Passo << ": the viewer of " << caption.toStdString()
                                           << " does not show the document's three pages; messages: "
                                           << visti(messaggi()).toStdString();
    // The page is fitted to the image area the clerk sees: as wide or as tall as it.
    EXPECT_TRUE(pagina.width() <= area.width() && pagina.height() <= area.height()
                && (pagina.width() * 10 >= area.width() * 9 || pagina.height() * 10 >= area.height() * 9))
        << Passo << ": the viewer shows the page " << pagina.width() << "x" << pagina.height()
        << " in an image area of " << area.width() << "x" << area.height();
    barra(QStringLiteral("ESCI"), Passo);
}

} // namespace velmo::giornata
