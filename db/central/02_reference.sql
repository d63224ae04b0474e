-- Reference database: the faculties and branches, the central settings, the course table shared by
-- every faculty and the central copies of the staff records.

-- One row per faculty or branch campus. faName is the faculty-branch code that ends the names of
-- the faculty's central tables; faKmpId and faFakId are the campus and faculty ids of its rows in
-- the timetable databases (faFakId may be unknown).
CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.afaculty (
    faId int NOT NULL AUTO_INCREMENT,
    faName varchar(10) NOT NULL,
    faDescrip varchar(100) NULL,
    faLocalServerIP varchar(100) NULL,
    faKmpId int NOT NULL,
    faFakId int NULL,
    facode varchar(10) NULL,
    faDB varchar(128) NULL,
    fakodJabatanQiv varchar(10) NULL,
    faAllowTransfer tinyint NOT NULL DEFAULT 0,
    faRequestUpdate tinyint NOT NULL DEFAULT 0,
    faLastUpdate varchar(50) NULL,
    faCreateCrsFiles tinyint NOT NULL DEFAULT 0,
    faCreateAnnounceFile tinyint NOT NULL DEFAULT 0,
    faGrpUpdate tinyint NOT NULL DEFAULT 0,
    autotrigger tinyint NOT NULL DEFAULT 0,
    PRIMARY KEY (faId),
    UNIQUE KEY ix_afaculty_name (faName),
    KEY ix_afaculty_ids (faKmpId, faFakId),
    KEY ix_afaculty_department (fakodJabatanQiv)
);

-- Central settings: title and value (adVersionQEL, adSvrConfiguration, the semester preset).
CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.aadmindata (
    adTitle varchar(50) NOT NULL,
    adVal varchar(200) NULL,
    KEY ix_aadmindata_title (adTitle)
);

-- The course table of every faculty and campus. Sbj_ID is assigned by the client (maximum plus
-- one); status is kept by the academic information system and only read here.
CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.subject (
    Sbj_ID int NOT NULL,
    Sbj_Code varchar(6) NOT NULL,
    Sbj_Name varchar(200) NULL,
    Crd_Hrs int NOT NULL,
    crsstfId int NOT NULL DEFAULT 0,
    crsOpenForReg tinyint NOT NULL DEFAULT 0,
    status varchar(20) NULL,
    PRIMARY KEY (Sbj_ID),
    KEY ix_subject_code (Sbj_Code)
);

-- The tables of a semester timetable database and what the older table copy does with them:
-- action 1 marks a table to copy; rawData 1 a table of the timetable's own slots (not reference
-- data). aTimetable is listed but never copied.
CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.aCreateTTScript (
    tableName varchar(128) NOT NULL,
    action int NOT NULL DEFAULT 1,
    rawData int NOT NULL DEFAULT 0,
    PRIMARY KEY (tableName)
);
INSERT IGNORE INTO `${REFERENCE_DB}`.aCreateTTScript (tableName, action, rawData) VALUES
    ('aAdminData', 1, 0), ('aClashInfo', 1, 1), ('aCourseGroup', 1, 1), ('aCrsGrpProg', 1, 1),
    ('aCrsGrpSlotSbj', 1, 1), ('aEquivalentCode', 1, 0), ('aInstructionType', 1, 0), ('aProgram', 1, 0),
    ('aPTSlot', 1, 1), ('aTime', 1, 0), ('Grp', 1, 0), ('Room', 1, 0), ('Slot_Grp', 1, 1),
    ('Slot_Room', 1, 1), ('Slot_Sbj', 1, 1), ('Slot_Staff', 1, 1), ('Staff', 1, 0), ('aTimetable', 1, 0);

-- The courses the registration system knows, under its two code columns, read only: the transfer
-- (first column) and the older pre-transfer checks (second column) refuse a timetable with a
-- course open for registration that is missing here.
CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.aCourse (
    crsCourseCode varchar(20) NULL,
    crsCourseCode1 varchar(20) NULL,
    KEY ix_acourse_code (crsCourseCode),
    KEY ix_acourse_code1 (crsCourseCode1)
);

-- Central staff records, read only: permanent and part-time staff, and the departments of
-- permanent staff.
CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.aStaff (
    stfStaffNumber varchar(20) NOT NULL,
    stfName varchar(100) NULL,
    stfPositionType varchar(50) NULL,
    stfDepartmentCode varchar(10) NULL,
    stfStatusPosition varchar(50) NULL,
    PRIMARY KEY (stfStaffNumber),
    KEY ix_astaff_department (stfDepartmentCode)
);

-- The part-time copy may hold one number more than once (one row per appointment).
CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.aStaffPartTime (
    stfStaffNumber varchar(20) NOT NULL,
    stfName varchar(100) NULL,
    stfPositionType varchar(50) NULL,
    stfDepartmentCode varchar(10) NULL,
    stfStatusPosition varchar(50) NULL,
    KEY ix_astaffparttime_number (stfStaffNumber),
    KEY ix_astaffparttime_department (stfDepartmentCode)
);

CREATE TABLE IF NOT EXISTS `${REFERENCE_DB}`.apermanentDepartmentQiv (
    Perm_dept_id varchar(10) NOT NULL,
    Perm_dept_desc varchar(100) NULL,
    PRIMARY KEY (Perm_dept_id)
);

-- The faculty/branch list of the login: code, name, server address, campus id, faculty id.
DELIMITER $$
CREATE OR REPLACE PROCEDURE `${REFERENCE_DB}`.getfaculty()
    READS SQL DATA
BEGIN
    SELECT faName, faDescrip, faLocalServerIP, faKmpId, faFakId
      FROM `${REFERENCE_DB}`.afaculty
     ORDER BY faName;
END$$
DELIMITER ;
