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
