-- Every faculty already in the reference database gets the per-faculty tables it lacks, so that an
-- installation made before a table was added has it on its next start.
CALL `${DATA_DB}`.makeAllFacultyTables();
