-- The older exchange routines: the courses the registration system knows, and one central data
-- database per faculty ("QEL_" + faculty-branch code) that receives the faculty's timetable tables
-- row by row and lists the course codes exempted from the midday hour.

-- The courses the registration system knows, under its two code columns; read only.
CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.aCourse (
    crsCourseCode varchar(10) NULL,
    crsCourseCode1 varchar(10) NULL,
    KEY ix_acourse_code (crsCourseCode),
    KEY ix_acourse_code1 (crsCourseCode1)
);

DELIMITER $$

-- One statement of the faculty data databases' definitions, built by the procedure below.
CREATE OR REPLACE PROCEDURE `${DATA_DB}`.runFacultyDataDdl(IN p_ddl text CHARACTER SET utf8mb4)
    MODIFIES SQL DATA
BEGIN
    SET @qel_ddl = p_ddl;
    PREPARE qel_stmt FROM @qel_ddl;
    EXECUTE qel_stmt;
    DEALLOCATE PREPARE qel_stmt;
END$$

-- The central data database of one faculty with the tables the step-wise upload writes: the
-- timetable tables without owner columns, with the columns the upload carries that the timetable
-- schema lacks (a course group's student counts, a staff member's identity card number), all of
-- them accepting NULL where a timetable database may hold none. No keys beyond search indexes: the
-- upload may keep two rows that differ in one column.
CREATE OR REPLACE PROCEDURE `${DATA_DB}`.makeFacultyDataDatabase(IN p_code varchar(10) CHARACTER SET utf8mb4)
    MODIFIES SQL DATA
BEGIN
    DECLARE v_db varchar(80);
    IF p_code IS NULL OR CAST(p_code AS binary) NOT REGEXP '^[A-Za-z0-9]+$' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The faculty-branch code is not valid.';
    END IF;
    SET v_db = CONCAT('`QEL_', p_code, '`');
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE DATABASE IF NOT EXISTS ', v_db,
        ' CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci'));
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE TABLE IF NOT EXISTS ', v_db, '.auploadInfo (',
        'uicrsCode varchar(10) NOT NULL)'));
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE TABLE IF NOT EXISTS ', v_db, '.aAdminData (',
        'adParam varchar(50) NULL, adValue varchar(200) NULL, KEY ix_aadmindata_param (adParam))'));
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE TABLE IF NOT EXISTS ', v_db, '.aCourseGroup (',
        'cgId int NOT NULL, cgCrsId int NOT NULL, cgGrpId int NOT NULL, cgMaxStud int NULL, ',
        'cgCurStud int NULL, cgWaitingLst int NULL, cgCurWaitingLst int NULL, KEY ix_acoursegroup_id (cgId))'));
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE TABLE IF NOT EXISTS ', v_db, '.aCrsGrpSlotSbj (',
        'cgsscgId int NOT NULL, cgssSlotSbjId int NOT NULL, KEY ix_acrsgrpslotsbj_group (cgsscgId))'));
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE TABLE IF NOT EXISTS ', v_db, '.aEquivalentCode (',
        'ecCrsId int NOT NULL, ecEqCrsCode varchar(6) NOT NULL, KEY ix_aequivalentcode_course (ecCrsId))'));
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE TABLE IF NOT EXISTS ', v_db, '.aInstructionType (',
        'itId smallint NOT NULL, itType varchar(10) NULL, itDescription varchar(50) NULL, ',
        'KEY ix_ainstructiontype_id (itId))'));
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE TABLE IF NOT EXISTS ', v_db, '.aPTSlot (',
        'ptsSlotSbjId int NOT NULL, ptsStaffId int NOT NULL, ptsSlotPos int NOT NULL, ',
        'KEY ix_aptslot_slot (ptsSlotSbjId))'));
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE TABLE IF NOT EXISTS ', v_db, '.aTime (',
        'tmId int NOT NULL, tmName varchar(5) NULL, tmStart varchar(2) NULL, tmLength varchar(2) NULL, ',
        'KEY ix_atime_id (tmId))'));
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE TABLE IF NOT EXISTS ', v_db, '.Room (',
        'Room_ID int NOT NULL, Room varchar(20) NULL, Capacity int NULL, Description varchar(200) NULL, ',
        'KEY ix_room_id (Room_ID))'));
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE TABLE IF NOT EXISTS ', v_db, '.Staff (',
        'Staff_ID int NOT NULL, Staff_Num varchar(50) NULL, Name varchar(50) NULL, Staff_No varchar(50) NULL, ',
        'stNoKP varchar(50) NULL, Status varchar(50) NULL, KEY ix_staff_id (Staff_ID))'));
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE TABLE IF NOT EXISTS ', v_db, '.Slot_Grp (',
        'SbjSlot_ID int NULL, Grp_ID int NULL, KEY ix_slot_grp_slot (SbjSlot_ID))'));
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE TABLE IF NOT EXISTS ', v_db, '.Slot_Room (',
        'SbjSlot_ID int NULL, Room_ID int NULL, KEY ix_slot_room_slot (SbjSlot_ID))'));
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE TABLE IF NOT EXISTS ', v_db, '.Slot_Staff (',
        'SbjSlot_ID int NULL, Staff_ID int NULL, sstNoOfWeek char(4) NOT NULL DEFAULT ''FULL'', ',
        'KEY ix_slot_staff_slot (SbjSlot_ID))'));
    -- ssWeight is double here: a single-precision copy would never compare equal to its own text.
    CALL `${DATA_DB}`.runFacultyDataDdl(CONCAT('CREATE TABLE IF NOT EXISTS ', v_db, '.Slot_Sbj (',
        'SbjSlot_ID int NOT NULL, Sbj_ID int NULL, DayIndex int NULL, StartIndex int NULL, EndIndex int NULL, ',
        'Status int NULL, ssWeight double NULL, ssitId smallint NULL, ssusIdcreate int NULL, ',
        'ssusIdModified int NULL, ssDatecreate varchar(50) NULL, ssDateModified varchar(50) NULL, ',
        'KEY ix_slot_sbj_id (SbjSlot_ID), KEY ix_slot_sbj_course (Sbj_ID))'));
END$$

DELIMITER ;
