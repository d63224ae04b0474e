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

-- The staff rows of a user name in a campus and faculty. The stored password never leaves the
-- database.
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

-- One row (staff_id) when the password matches the user's stored password; no row otherwise.
CREATE OR REPLACE PROCEDURE GetLoginPasswordStaff(IN p_user varchar(50) CHARACTER SET utf8mb4,
                                                  IN p_password varchar(255) CHARACTER SET utf8mb4,
                                                  IN p_campus int,
                                                  IN p_faculty int)
    READS SQL DATA
BEGIN
    SELECT Staff_ID AS staff_id
      FROM Staff
     WHERE Staff_Num = p_user
       AND campus = p_campus
       AND faculty = p_faculty
       AND PasswordMatches(stfPwd, p_password) = 1
     ORDER BY Staff_ID
     LIMIT 1;
END$$
DELIMITER ;
