// Codes 1, 12, 13 and 14: correspondent identifiers, groups of correspondents and the
// further recipients of a registration.

#include "protocollo_fixture.h"

namespace velmo::test {

using Rubrica = ProtocolloFixture;

// The number handed out is one above the higher of two values, the area's stored counter and the
// highest identifier in its address book. Taking the counter alone would give 1 in area 001 and
// collide with existing entries.
TEST_F(Rubrica, ProgressivoNuovoSopraOgniIdentificativoDellArea)
{
    // Area 001: counter 0, address book up to 15. Area 002: counter 40, address book 3.
    Variant r = elabora(1, Variant::list({QStringLiteral("1"), QStringLiteral("001")}));
    // Position 1 holds the error text after a refusal and the new identifier after a success, so
    // it is printed only when the code is not 0.
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(r.at(1).varType(), 3);
    EXPECT_EQ(r.at(1).number(), 16);
    // The second call shows that the first stored its result: 17, not 16 again. Area 002 goes on
    // from its own counter, since 40 is above 3, and gives 41.
    EXPECT_EQ(elabora(1, Variant::list({QStringLiteral("1"), QStringLiteral("001")})).at(1).number(), 17);
    EXPECT_EQ(elabora(1, Variant::list({QStringLiteral("1"), QStringLiteral("002")})).at(1).number(), 41);
    // What is stored is the last identifier given, not the next free one, and the call for area
    // 002 has not moved it.
    EXPECT_EQ(valore(QStringLiteral("SELECT Ente_ProgressivoRubrica FROM Tab_Enti WHERE Ente_Codice='001'")),
              QStringLiteral("17"));

    struct Caso {
        const char* nome;
        Variant params;
        QString messaggio;
    };
    // Each row spoils one parameter, and an empty area has a message of its own, apart from the
    // one for an unknown area.
    const Caso casi[] = {
        {"area inesistente", Variant::list({QStringLiteral("1"), QStringLiteral("009")}),
         QStringLiteral("Organizzazione 009 inesistente")},
        {"area vuota", Variant::list({QStringLiteral("1"), QString()}), QStringLiteral("Organizzazione mancante")},
        {"altro progressivo", Variant::list({QStringLiteral("2"), QStringLiteral("001")}),
         QStringLiteral("Progressivo richiesto non previsto: 2")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        r = elabora(1, c.params);
        EXPECT_EQ(r.at(0).number(), 991);
        EXPECT_EQ(r.at(1).text(), c.messaggio);
    }
}

// The steps build on each other: the group saved first is renamed, then must survive two refused
// saves, and is deleted at the end.
TEST_F(Rubrica, GruppoRegistratoRinominatoECancellato)
{
    // The trailing empty element has to be skipped, neither stored as a member nor refused as an
    // invalid identifier.
    const auto membri = [](std::initializer_list<Variant> ids) {
        std::vector<Variant> v(ids);
        v.emplace_back(); // the empty last element of the client's array
        return Variant::list(v);
    };
    // An empty vecchio asks for a new group; otherwise it is the name under which the group is
    // stored now, whose rows the save replaces.
    const auto gruppo = [&](const QString& nome, const QString& vecchio, const Variant& m, int condiviso,
                            const QString& dip = QStringLiteral("D01")) {
        return Variant::list({QStringLiteral("001"), nome, QStringLiteral("OPER9"), dip, m, vecchio,
                              Variant::integer(static_cast<int16_t>(condiviso)), Variant()});
    };
    // The inner ORDER BY fixes the order in which the members are joined, and ifnull turns the
    // NULL of a group without rows into an empty string. Only department D01 is read here.
    const auto righe = [&](const QString& nome) {
        return valore(QStringLiteral("SELECT ifnull(group_concat(Tab_Identificativo || ':' || Tab_Condiviso), '') FROM "
                                     "(SELECT * FROM Tab_RubricaGruppi WHERE Tab_Ente='001' AND Tab_Dipartimento='D01' "
                                     "AND Tab_Raggruppamento='%1' ORDER BY Tab_Identificativo)")
                          .arg(nome));
    };

    // Identifier 12 is sent twice but gives one row. The members come back as 7 then 12, in
    // numeric order.
    Variant r = elabora(12, gruppo(QStringLiteral("SCUOLE"), QString(), membri({QStringLiteral("12"), QStringLiteral("7"),
                                                                                QStringLiteral("12")}),
                                   1));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(righe(QStringLiteral("SCUOLE")), QStringLiteral("7:1,12:1"));

    // Saved again under a new name with other members: nothing stays under the old name.
    r = elabora(12, gruppo(QStringLiteral("SCUOLE MEDIE"), QStringLiteral("SCUOLE"), membri({QStringLiteral("15")}), 0));
    ASSERT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(righe(QStringLiteral("SCUOLE")), QString());
    EXPECT_EQ(righe(QStringLiteral("SCUOLE MEDIE")), QStringLiteral("15:0"));

    // A name is unique within the area, across departments.
    r = elabora(12, gruppo(QStringLiteral("SCUOLE MEDIE"), QString(), membri({QStringLiteral("7")}), 0,
                           QStringLiteral("D02")));
    EXPECT_EQ(r.at(0).number(), 991);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Il nome del ragggruppamento è già stato utilizzato. Sostituirlo e riprovare."));
    // A refused save is not applied in part: 7 is a well-formed identifier, yet the group still
    // holds 15 alone.
    r = elabora(12, gruppo(QStringLiteral("SCUOLE MEDIE"), QString(), membri({QStringLiteral("7"), QStringLiteral("X")}), 0));
    EXPECT_EQ(r.at(0).number(), 991);
    EXPECT_EQ(righe(QStringLiteral("SCUOLE MEDIE")), QStringLiteral("15:0"));

    r = elabora(13, Variant::list({QStringLiteral("001"), QStringLiteral("SCUOLE MEDIE"), QStringLiteral("D01"), Variant(),
                                   Variant(), Variant(), Variant(), Variant()}));
    ASSERT_EQ(r.at(0).number(), 0);
    // The count covers the whole table, so it also shows that the refused save for department D02
    // left no row, which righe could not see.
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_RubricaGruppi")), 0);
    EXPECT_EQ(elabora(13, Variant::list({QStringLiteral("001"), QString(), QStringLiteral("D01")})).at(0).number(), 991);
}

// A group name keeps what was typed but its blanks at both ends; one that no column can hold
// is refused by name, and nothing is written.
TEST_F(Rubrica, NomeDelGruppoSenzaSpaziAiLatiERifiutatoSeNonSiPuoRegistrare)
{
    const auto gruppo = [](const QString& nome) {
        return Variant::list({QStringLiteral("001"), nome, QStringLiteral("OPER9"), QStringLiteral("D01"),
                              Variant::list({QStringLiteral("7"), Variant()}), QString(), Variant::integer(0), Variant()});
    };
    Variant r = elabora(12, gruppo(QStringLiteral("  \tSCUOLE\r\n  ")));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    // Only the spaces at the ends go; the tab and the line end stay. QString::trimmed() would
    // strip those too and store a different name.
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_Raggruppamento FROM Tab_RubricaGruppi")), QStringLiteral("\tSCUOLE\r\n"));

    // Both names are valid QString values that fail at storage level: 0xDC00 is the second half of
    // a surrogate pair without its first, which has no valid UTF-8 form.
    const struct {
        const char* caso;
        QString nome;
        const char* motivo;
    } rifiutati[] = {
        {"a NUL", QStringLiteral("SCU") + QChar(0) + QStringLiteral("OLE"), "contiene un carattere nullo (NUL)"},
        {"a lone surrogate", QStringLiteral("SCUOLE") + QChar(0xDC00), "contiene un carattere incompleto (surrogato isolato)"},
    };
    for (const auto& c : rifiutati) {
        SCOPED_TRACE(c.caso);
        // Saving and deleting apply the same check to the name and answer with code 1, not the 991
        // of the other refusals in these tests. The message names the column concerned.
        for (const int codice : {12, 13}) {
            r = codice == 12 ? elabora(12, gruppo(c.nome))
                             : elabora(13, Variant::list({QStringLiteral("001"), c.nome, QStringLiteral("D01")}));
            EXPECT_EQ(r.at(0).number(), 1) << codice;
            EXPECT_EQ(r.at(1).text(), QStringLiteral("Il campo Tab_Raggruppamento ") + QString::fromUtf8(c.motivo)
                                          + QStringLiteral(", che non si può registrare"));
        }
    }
    // The one row is member 7 of the group saved at the start: the refused saves added nothing and
    // the refused deletions removed nothing.
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_RubricaGruppi")), 1);
}

// Code 14 takes the complete list of further recipients and replaces the stored one, so each call
// here starts from what the previous call left.
TEST_F(Rubrica, AltriDestinatariSonoEsattamenteQuelliInviati)
{
    const QString numero = registra(QStringLiteral("U"));
    const auto invia = [&](const Variant& elenco) {
        return elabora(14, Variant::list({QStringLiteral("001"), QStringLiteral("U"), numero, QStringLiteral("OPER9"),
                                          elenco, QStringLiteral("SI")}));
    };
    // Further recipients are the rows marked N; the principal correspondent's row is marked S and
    // stays out of this list.
    const auto altri = [&] {
        return valore(QStringLiteral("SELECT ifnull(group_concat(Tab_MittDest), '') FROM (SELECT Tab_MittDest FROM "
                                     "Tab_ProtocolloDestinatari WHERE Tab_principale='N' ORDER BY 1)"));
    };

    // The principal correspondent (7) is not repeated among the further recipients.
    Variant r = invia(Variant::list({QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("7"), QStringLiteral("12")}));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    // Of 12, 15, 7 and 12, the repeated 12 and the principal 7 are dropped.
    EXPECT_EQ(altri(), QStringLiteral("12,15"));
    EXPECT_EQ(invia(Variant::list({QStringLiteral("15")})).at(0).number(), 0);
    // Sending 15 alone removes 12, which a call that only added rows would have kept.
    EXPECT_EQ(altri(), QStringLiteral("15"));
    // Every row removed: no array at all, or one empty element.
    EXPECT_EQ(invia(Variant()).at(0).number(), 0);
    EXPECT_EQ(altri(), QString());
    EXPECT_EQ(invia(Variant::list({QString()})).at(0).number(), 0);
    // Emptying the list must spare the principal correspondent, whose row is still there with its
    // S mark.
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_MittDest || Tab_principale FROM Tab_ProtocolloDestinatari")),
              QStringLiteral("7S"));

    // One element that is not an identifier refuses the whole list, including the valid 12 before
    // it, and the message quotes that element as it was sent.
    r = invia(Variant::list({QStringLiteral("12"), QStringLiteral("1 OR 1=1")}));
    EXPECT_EQ(r.at(0).number(), 991);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Codice del destinatario non valido: 1 OR 1=1"));
    // The number exists, but it was registered as type U: the type is part of what identifies a
    // registration, so the same number under E is refused.
    r = elabora(14, Variant::list({QStringLiteral("001"), QStringLiteral("E"), numero, QStringLiteral("OPER9"),
                                   Variant::list({QStringLiteral("12")}), QStringLiteral("NO")}));
    EXPECT_EQ(r.at(0).number(), 991);
    // Checked after both refusals, since each of the two requests carried a valid 12 that must not
    // have been written.
    EXPECT_EQ(altri(), QString());
}

} // namespace velmo::test
