-- The schema alterations of the semester timetable databases: each switched on or off centrally,
-- and recorded per faculty-branch code once applied; and the reference list of programs that
-- alteration 2 brings every timetable database in line with.
CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.aAlterDataBaseHdr (
    adbId int NOT NULL,
    adbActive int NOT NULL DEFAULT 0,
    PRIMARY KEY (adbId)
);

CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.aAlterDataBaseDtl (
    adbdadbId int NOT NULL,
    adbdfaCode varchar(10) NOT NULL,
    KEY ix_aalterdatabasedtl (adbdadbId, adbdfaCode)
);

-- The reference programs have the columns of a timetable database's program table.
CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.aProgram LIKE `${TIMETABLE_DB}`.aProgram;
