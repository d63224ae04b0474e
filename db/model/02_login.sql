-- Procedures of the login. Campus and faculty come last, as in every call of the client.

-- The version of the client that the installation accepts (central setting adVersionQEL).
DELIMITER $$
CREATE OR REPLACE PROCEDURE getversion()
    READS SQL DATA
BEGIN
    SELECT adVal
      FROM `${REFERENCE_DB}`.aadmindata
     WHERE adTitle = 'adVersionQEL'
     LIMIT 1;
END$$

-- The staff rows of a user name in a campus and faculty, without the stored password.
CREATE OR REPLACE PROCEDURE GetLoginStaff(IN p_user varchar(50) CHARACTER SET utf8mb4,
                                          IN p_campus int,
                                          IN p_faculty int)
    READS SQL DATA
BEGIN
    SELECT Staff_ID, Staff_Num, Name, Staff_No, Status, FacBranch, stfDepartmentCode, stfPrivilege,
           stfUserGrp, stfJobCategory, campus, faculty
      FROM Staff
     WHERE Staff_Num = p_user
       AND campus = p_campus
       AND faculty = p_faculty
     ORDER BY Staff_ID;
END$$

-- The stored password values (stfPwd, a salted hash or a legacy plain value) of a user name's rows
-- in a campus and faculty, for the client to check the typed password against: the typed password
-- never comes to the server, so no statement and no server log holds it. Nothing of another user.
CREATE OR REPLACE PROCEDURE GetLoginPasswordStaff(IN p_user varchar(50) CHARACTER SET utf8mb4,
                                                  IN p_campus int,
                                                  IN p_faculty int)
    READS SQL DATA
BEGIN
    SELECT Staff_ID AS staff_id, stfPwd
      FROM Staff
     WHERE Staff_Num = p_user
       AND campus = p_campus
       AND faculty = p_faculty
     ORDER BY Staff_ID;
END$$
DELIMITER ;
