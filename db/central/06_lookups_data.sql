-- Course lists of the shared course table: the course list of the client's list fillers, in the
-- data database, and the full course rows of the course window, in the reference database.
DELIMITER $$

CREATE OR REPLACE PROCEDURE `${DATA_DB}`.GetLstOfSbj()
    READS SQL DATA
BEGIN
    SELECT Sbj_Code, Sbj_ID AS sbj_id
      FROM `${REFERENCE_DB}`.subject
     ORDER BY Sbj_Code, Sbj_ID;
END$$

CREATE OR REPLACE PROCEDURE `${REFERENCE_DB}`.GetLstOfSbjALL()
    READS SQL DATA
BEGIN
    SELECT Sbj_ID AS sbj_Id, Sbj_Code AS sbj_Code, Sbj_Name AS sbj_Name, Crd_Hrs AS crd_hrs, crsstfId,
           crsOpenForReg, status
      FROM `${REFERENCE_DB}`.subject
     ORDER BY Sbj_Code, Sbj_ID;
END$$

DELIMITER ;
