-- The backup template qel_backup.mdb (an SQLite file under the installation's backup password):
-- the tables a semester backup fills, each with the columns it writes, and the one backupinfo row.
-- Texts compare without regard to case, as in the Access files the backups replace. A change of
-- layout changes FileConfiguration, so that an older template is refused.

CREATE TABLE backupinfo (
    backDateTime varchar(50) COLLATE NOCASE,
    sem varchar(50) COLLATE NOCASE,
    DBServerName varchar(128) COLLATE NOCASE,
    FileConfiguration varchar(10) COLLATE NOCASE
);
INSERT INTO backupinfo (backDateTime, sem, DBServerName, FileConfiguration) VALUES (NULL, NULL, NULL, '1.0');

CREATE TABLE aAdminData (
    adParam varchar(50) COLLATE NOCASE,
    adValue varchar(200) COLLATE NOCASE
);

CREATE TABLE aClashInfo (
    ciId integer,
    ciCrsId1 integer,
    cigrpId1 integer,
    cicrsId2 integer,
    cigrpId2 integer
);

CREATE TABLE aCourseGroup (
    cgId integer,
    cgCrsId integer,
    cgGrpId integer,
    cgMaxStud integer,
    cgGrpStatus varchar(10) COLLATE NOCASE,
    cgOpenReg varchar(1) COLLATE NOCASE,
    cgModeOfStudy varchar(10) COLLATE NOCASE
);

CREATE TABLE aCrsGrpProg (
    cgpId integer,
    cgpcgId integer,
    cgpPrgId integer
);

CREATE TABLE aCrsGrpSlotSbj (
    cgsscgId integer,
    cgssSlotSbjId integer
);

CREATE TABLE aEquivalentCode (
    ecCrsId integer,
    ecEqCrsCode varchar(6) COLLATE NOCASE
);

CREATE TABLE aInstructionType (
    itId integer,
    itType varchar(10) COLLATE NOCASE,
    itDescription varchar(50) COLLATE NOCASE
);

CREATE TABLE aProgram (
    prgId integer,
    prgProgram varchar(6) COLLATE NOCASE,
    prgDescription varchar(200) COLLATE NOCASE
);

CREATE TABLE aPTSlot (
    ptsSlotSbjId integer,
    ptsStaffId integer,
    ptsSlotPos integer
);

CREATE TABLE aTime (
    tmId integer,
    tmName varchar(5) COLLATE NOCASE,
    tmStart varchar(2) COLLATE NOCASE,
    tmLength varchar(2) COLLATE NOCASE
);

CREATE TABLE Slot_Grp (
    SbjSlot_ID integer,
    Grp_ID integer
);

CREATE TABLE Slot_Room (
    SbjSlot_ID integer,
    Room_ID integer
);

CREATE TABLE Slot_Sbj (
    SbjSlot_ID integer,
    Sbj_ID integer,
    DayIndex integer,
    StartIndex integer,
    EndIndex integer,
    Status integer,
    ssWeight double,
    ssitId integer,
    ssusIdCreate integer,
    ssusIdModified integer,
    ssDateCreate varchar(50) COLLATE NOCASE,
    ssDateModified varchar(50) COLLATE NOCASE
);

CREATE TABLE Slot_Staff (
    sstId integer,
    SbjSlot_ID integer,
    Staff_ID integer,
    sstNoOfWeek varchar(4) COLLATE NOCASE
);

-- The course rows keep the central course table's three-part name as their table's name.
CREATE TABLE [qeltest.dbo.subject] (
    Sbj_ID integer,
    Sbj_Code varchar(6) COLLATE NOCASE,
    Sbj_Name varchar(200) COLLATE NOCASE,
    Crd_Hrs integer,
    crsstfId integer,
    crsOpenForReg integer
);

CREATE TABLE Staff (
    Staff_ID integer,
    Staff_Num varchar(50) COLLATE NOCASE,
    FacBranch varchar(100) COLLATE NOCASE,
    Name varchar(50) COLLATE NOCASE,
    Staff_No varchar(50) COLLATE NOCASE,
    Status varchar(50) COLLATE NOCASE,
    stfDepartmentCode varchar(10) COLLATE NOCASE,
    stfPwd varchar(200) COLLATE NOCASE,
    stfPrivilege integer,
    stfUserGrp varchar(20) COLLATE NOCASE
);

CREATE TABLE Grp (
    Grp_ID integer,
    Grp varchar(50) COLLATE NOCASE,
    Description varchar(200) COLLATE NOCASE
);

CREATE TABLE Room (
    Room_ID integer,
    Room varchar(20) COLLATE NOCASE,
    Capacity integer,
    Description varchar(200) COLLATE NOCASE
);
