-- The protocol database (settings set PROTOCOLLO). See README.md for the declaration rules.

-- Document types: code and description, read by the registration and search forms.
CREATE TABLE Tab_TipoDocumento (
    Tab_Codice      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Tab_Descrizione TEXT COLLATE NOCASE
);
