-- Catalogue of the server's timetable databases: one row per semester; the newest database has the
-- highest ttId (assigned by the client as the maximum plus one).
CREATE TABLE IF NOT EXISTS `${CATALOGUE_DB}`.atimetable (
    ttId int NOT NULL,
    ttName varchar(10) NOT NULL,
    ttDBName varchar(64) NOT NULL,
    PRIMARY KEY (ttId)
);

-- The faculties as seen from the catalogue: a connection of the database-manager login to the
-- catalogue reads a faculty-branch's campus and faculty ids here.
CREATE OR REPLACE VIEW `${CATALOGUE_DB}`.afaculty AS
    SELECT faId, faName, faKmpId, faFakId FROM `${REFERENCE_DB}`.afaculty;
