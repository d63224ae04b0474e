-- Central messages: the texts the central office addresses to faculties (afaculty.faId), and one
-- row per message that a user of a faculty has read in the message window's reading mode.

CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.aMessage (
    msId int NOT NULL,
    msMsgTitle varchar(200) NULL,
    msMessage text NULL,
    msLengthView smallint NOT NULL DEFAULT 5,
    msDateCreated varchar(50) NULL,
    PRIMARY KEY (msId)
);

CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.aMessageFaculty (
    mfmsId int NOT NULL,
    mffaId int NOT NULL,
    KEY ix_amessagefaculty_faculty (mffaId, mfmsId)
);

CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.aMessageUser (
    mumsId int NOT NULL,
    mufaId int NOT NULL,
    muusId int NOT NULL,
    KEY ix_amessageuser_read (mumsId, mufaId, muusId)
);
