-- Course groups outside the timetable database: their copies in the staging database, the
-- per-faculty change tables of the data database that the registration system Ombrel reads, and
-- the database of our stand-in of Ombrel's report web service.

-- Staging copies of the course-group tables, the staging settings and the staging change tables
-- (the same columns as the per-faculty tables, without the suffix).
CREATE TABLE IF NOT EXISTS `${STAGING_DB}`.aCourseGroup (
    cgId int NOT NULL,
    cgCrsId int NOT NULL,
    cgGrpId int NOT NULL,
    cgMaxStud int NOT NULL DEFAULT 30,
    cgGrpStatus char(10) NOT NULL DEFAULT 'BOTH',
    cgOpenReg char(1) NOT NULL DEFAULT '1',
    cgModeOfStudy char(10) NOT NULL DEFAULT 'BOTH',
    KEY ix_acoursegroup_id (cgId),
    KEY ix_acoursegroup_course (cgCrsId, cgGrpId)
);

CREATE TABLE IF NOT EXISTS `${STAGING_DB}`.aCrsGrpProg (
    cgpId int NOT NULL,
    cgpcgId int NOT NULL,
    cgpPrgId int NOT NULL,
    KEY ix_acrsgrpprog_group (cgpcgId)
);

CREATE TABLE IF NOT EXISTS `${STAGING_DB}`.aAdminData (
    adParam varchar(50) NULL,
    adValue varchar(200) NULL,
    KEY ix_aadmindata_param (adParam)
);

CREATE TABLE IF NOT EXISTS `${STAGING_DB}`.aChanges_SlotInfo (
    chsiId int NOT NULL,
    chsicrsCode varchar(20) NOT NULL,
    chsigrp varchar(50) NOT NULL,
    chsimodofstudy varchar(10) NULL,
    chsigrpStatus varchar(10) NULL,
    chsiprogram varchar(1000) NULL,
    chsidayIndex int NULL,
    chsistartIndex int NULL,
    chsiendIndex int NULL,
    chsiRoom varchar(1000) NULL,
    chsiIntrucType varchar(10) NULL
);

CREATE TABLE IF NOT EXISTS `${STAGING_DB}`.aChanges_GrpProp (
    chgpId int NOT NULL,
    chgpcrsCode varchar(20) NOT NULL,
    chgpgrp varchar(50) NOT NULL,
    chgpgrpId int NOT NULL,
    chgpmaxStud int NULL,
    chgpgrpStatus varchar(10) NULL,
    chgpopenreg int NULL,
    chgpModeOfStudy varchar(10) NULL,
    chgpProgram varchar(1000) NULL,
    chgpSlotInfo varchar(2000) NULL,
    chgpStaffNo varchar(15) NULL
);

CREATE TABLE IF NOT EXISTS `${STAGING_DB}`.aChanges_ClashInfo (
    chciId int NOT NULL,
    chcicrsCode1 varchar(20) NOT NULL,
    chcigrpId1 int NOT NULL,
    chcigrp1 varchar(50) NOT NULL,
    chcicrsCode2 varchar(20) NOT NULL,
    chcigrpId2 int NOT NULL,
    chcigrp2 varchar(50) NOT NULL,
    chciAction int NOT NULL
);

CREATE TABLE IF NOT EXISTS `${STAGING_DB}`.aChanges_DeletedGrp (
    chdgId int NOT NULL,
    chdggrpId int NOT NULL,
    chdgCrsCode varchar(20) NOT NULL,
    chdggrp varchar(50) NOT NULL
);

-- Staging copies of the timetable's group and slot tables, of the same form, so that the question
-- whether a course is open for registration and taught can also be asked of the staging database.
CREATE TABLE IF NOT EXISTS `${STAGING_DB}`.Grp LIKE `${TIMETABLE_DB}`.Grp;
CREATE TABLE IF NOT EXISTS `${STAGING_DB}`.Slot_Sbj LIKE `${TIMETABLE_DB}`.Slot_Sbj;
CREATE TABLE IF NOT EXISTS `${STAGING_DB}`.Slot_Grp LIKE `${TIMETABLE_DB}`.Slot_Grp;

DELIMITER $$

-- The change tables, the course-group and course lists, the ATA list and the announcements of one faculty, named after its faculty-branch code
-- (letters and digits only: the code becomes part of the table names).
CREATE OR REPLACE PROCEDURE `${DATA_DB}`.makeFacultyTables(IN p_code varchar(10) CHARACTER SET utf8mb4)
    MODIFIES SQL DATA
BEGIN
    IF p_code IS NULL OR CAST(p_code AS binary) NOT REGEXP '^[A-Za-z0-9]+$' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The faculty-branch code is not valid.';
    END IF;
    SET @qel_ddl = CONCAT('CREATE TABLE IF NOT EXISTS `${DATA_DB}`.aChanges_SlotInfo_', p_code, ' (',
        'chsiId int NOT NULL, chsicrsCode varchar(20) NOT NULL, chsigrp varchar(50) NOT NULL, ',
        'chsimodofstudy varchar(10) NULL, chsigrpStatus varchar(10) NULL, chsiprogram varchar(1000) NULL, ',
        'chsidayIndex int NULL, chsistartIndex int NULL, chsiendIndex int NULL, ',
        'chsiRoom varchar(1000) NULL, chsiIntrucType varchar(10) NULL)');
    PREPARE qel_stmt FROM @qel_ddl;
    EXECUTE qel_stmt;
    DEALLOCATE PREPARE qel_stmt;
    SET @qel_ddl = CONCAT('CREATE TABLE IF NOT EXISTS `${DATA_DB}`.aChanges_grpProp_', p_code, ' (',
        'chgpId int NOT NULL, chgpcrsCode varchar(20) NOT NULL, chgpgrp varchar(50) NOT NULL, ',
        'chgpgrpId int NOT NULL, chgpmaxStud int NULL, chgpgrpStatus varchar(10) NULL, chgpopenreg int NULL, ',
        'chgpModeOfStudy varchar(10) NULL, chgpProgram varchar(1000) NULL, chgpSlotInfo varchar(2000) NULL, ',
        'chgpStaffNo varchar(15) NULL)');
    PREPARE qel_stmt FROM @qel_ddl;
    EXECUTE qel_stmt;
    DEALLOCATE PREPARE qel_stmt;
    SET @qel_ddl = CONCAT('CREATE TABLE IF NOT EXISTS `${DATA_DB}`.aChanges_ClashInfo_', p_code, ' (',
        'chciId int NOT NULL, chcicrsCode1 varchar(20) NOT NULL, chcigrpId1 int NOT NULL, ',
        'chcigrp1 varchar(50) NOT NULL, chcicrsCode2 varchar(20) NOT NULL, chcigrpId2 int NOT NULL, ',
        'chcigrp2 varchar(50) NOT NULL, chciAction int NOT NULL)');
    PREPARE qel_stmt FROM @qel_ddl;
    EXECUTE qel_stmt;
    DEALLOCATE PREPARE qel_stmt;
    SET @qel_ddl = CONCAT('CREATE TABLE IF NOT EXISTS `${DATA_DB}`.aChanges_DeletedGrp_', p_code, ' (',
        'chdgId int NOT NULL, chdggrpId int NOT NULL, chdgCrsCode varchar(20) NOT NULL, ',
        'chdggrp varchar(50) NOT NULL)');
    PREPARE qel_stmt FROM @qel_ddl;
    EXECUTE qel_stmt;
    DEALLOCATE PREPARE qel_stmt;
    SET @qel_ddl = CONCAT('CREATE TABLE IF NOT EXISTS `${DATA_DB}`.aListOfCrsGrp_', p_code, ' (',
        'cgcrsId int NOT NULL, cgcrsCode varchar(20) NOT NULL, cggrpId int NOT NULL, ',
        'cggrp varchar(50) NOT NULL, KEY ix_alistofcrsgrp_pair (cgcrsId, cggrpId))');
    PREPARE qel_stmt FROM @qel_ddl;
    EXECUTE qel_stmt;
    DEALLOCATE PREPARE qel_stmt;
    SET @qel_ddl = CONCAT('CREATE TABLE IF NOT EXISTS `${DATA_DB}`.aListOfCourses_', p_code, ' (',
        'crsCode varchar(20) NOT NULL, equivalentCrsCode varchar(20) NOT NULL, ',
        'KEY ix_alistofcourses_code (crsCode))');
    PREPARE qel_stmt FROM @qel_ddl;
    EXECUTE qel_stmt;
    DEALLOCATE PREPARE qel_stmt;
    -- The faculty's teaching-load (ATA) list, replaced by each transfer of the list.
    SET @qel_ddl = CONCAT('CREATE TABLE IF NOT EXISTS `${DATA_DB}`.ATA_', p_code, ' (',
        'atSlotId int NOT NULL, atStaffNumber varchar(50) NULL, atStaffName varchar(50) NULL, ',
        'atStaffStatus varchar(50) NULL, atCourseCode varchar(20) NULL, atInstructType varchar(10) NULL, ',
        'atContactHrs float NULL, atGroup varchar(50) NULL, atPTSlot int NULL, atSlotDuration int NULL, ',
        'KEY ix_ata_slot (atSlotId))');
    PREPARE qel_stmt FROM @qel_ddl;
    EXECUTE qel_stmt;
    DEALLOCATE PREPARE qel_stmt;
    -- The faculty's announcements; the client never writes the date, so every row gets its day of insertion.
    SET @qel_ddl = CONCAT('CREATE TABLE IF NOT EXISTS `${DATA_DB}`.aAnnouncement_', p_code, ' (',
        'anId int NOT NULL, anTitle varchar(200) NOT NULL, anAnnouncement varchar(5000) NOT NULL, ',
        'anDate date NOT NULL DEFAULT (CURRENT_DATE), PRIMARY KEY (anId))');
    PREPARE qel_stmt FROM @qel_ddl;
    EXECUTE qel_stmt;
    DEALLOCATE PREPARE qel_stmt;
END$$

-- The tables of every faculty of the reference database whose code can name a table.
CREATE OR REPLACE PROCEDURE `${DATA_DB}`.makeAllFacultyTables()
    MODIFIES SQL DATA
BEGIN
    DECLARE v_done int DEFAULT 0;
    DECLARE v_code varchar(10);
    DECLARE faculties CURSOR FOR
        SELECT faName FROM `${REFERENCE_DB}`.afaculty
         WHERE CAST(faName AS binary) REGEXP '^[A-Za-z0-9]+$' ORDER BY faName;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
    OPEN faculties;
    next_faculty: LOOP
        FETCH faculties INTO v_code;
        IF v_done = 1 THEN
            LEAVE next_faculty;
        END IF;
        CALL `${DATA_DB}`.makeFacultyTables(v_code);
    END LOOP;
    CLOSE faculties;
END$$

DELIMITER ;

-- Ombrel's class records as its report web service sees them: one header per course offering of a
-- semester and faculty, one detail row per group with its capacity, registrations and properties.
CREATE DATABASE IF NOT EXISTS `${OMBREL_DB}` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;

CREATE TABLE IF NOT EXISTS `${OMBREL_DB}`.class_hdr (
    hdr_id int NOT NULL,
    hdr_code_semester varchar(10) NOT NULL,
    hdr_courseid varchar(10) NOT NULL,
    hdr_code_faculty varchar(10) NULL,
    hdr_code_campus varchar(10) NULL,
    PRIMARY KEY (hdr_id),
    KEY ix_class_hdr_course (hdr_code_semester, hdr_courseid)
);

CREATE TABLE IF NOT EXISTS `${OMBREL_DB}`.class_dtl (
    dtl_id int NOT NULL,
    dtl_hdr_id int NOT NULL,
    dtl_group varchar(50) NOT NULL,
    dtl_total_cur int NOT NULL DEFAULT 0,
    dtl_total_max int NOT NULL DEFAULT 0,
    dtl_fr_type varchar(10) NULL,
    dtl_Status varchar(1) NULL,
    dtl_studymode_type varchar(10) NULL,
    dtl_code_program varchar(1000) NULL,
    dtl_slot_datetime varchar(1000) NULL,
    PRIMARY KEY (dtl_id),
    KEY ix_class_dtl_header (dtl_hdr_id, dtl_group)
);
