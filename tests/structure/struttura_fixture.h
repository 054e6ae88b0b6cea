#pragma once
// The structure windows' tests: the shared session fixture (operator OPER9 of area 001,
// protocol database from db/, stand-in servers behind recorders, MDI area), the structure
// forms and the counters window in the form registry, and a few helpers to type into a
// control and to read the controls of an editor.

#include "core/records.h"
#include "shell/registrazioni.h"
#include "structure/frmgcomponenti.h"
#include "structure/registrazioni.h"
#include "support/sessione_fixture.h"

#include <QApplication>
#include <QKeyEvent>

namespace velmo::test {

class StrutturaFixture : public SessioneFixture {
protected:
    void SetUp() override
    {
        SessioneFixture::SetUp();
        structure::registraFormStruttura();
        shell::registraFormShell();
    }

    QString righeDiProva() const override { return righe; }

    // Typed into a control key by key (the key handlers run); "\r" is Enter, "\x1b" Escape.
    static void digita(QWidget* w, const QString& testo)
    {
        for (const QChar c : testo) {
            int tasto = c.toUpper().unicode();
            if (c == QLatin1Char('\r'))
                tasto = Qt::Key_Return;
            else if (c == QChar(27))
                tasto = Qt::Key_Escape;
            QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &e);
        }
    }

    // Statements of the generic server's reads since the last call.
    QStringList letture()
    {
        QStringList out;
        for (const auto& c : *chiamate)
            if (c.codice != 120)
                out << c.istruzione;
        chiamate->clear();
        return out;
    }

    // An office or component editor opened beside the tree, its header on area 001 and
    // department SAN.
    template <class F>
    F& editore(const QString& nome)
    {
        auto& f = apriForm<F>(nome);
        f.TxtEnte->setText(QStringLiteral("001 - Azienda"));
        f.TxtEnte->setTag(QStringLiteral("001"));
        f.txtDipartimento->setText(QStringLiteral("SAN - Prevenzione"));
        f.txtDipartimento->setTag(QStringLiteral("SAN"));
        return f;
    }
    structure::FrmGComponenti& componenti(const QString& ufficio = QStringLiteral("IGIEN"))
    {
        auto& f = editore<structure::FrmGComponenti>(structure::NomeFrmGComponenti);
        f.TxtUfficio->setText(ufficio);
        f.TxtUfficio->setTag(ufficio);
        return f;
    }

    // Rows run after the schema files (set in the constructor or before SetUp).
    QString righe;
};

} // namespace velmo::test
