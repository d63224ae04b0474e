-- Lookups of the login completion. Campus and faculty come last, as in every call of the client.
-- (getStaffID, which the login also calls, is among the shared lookups.)

DELIMITER $$
-- The privilege number of a user name's staff row.
CREATE OR REPLACE PROCEDURE getStaffPrivilegeNum(IN p_user varchar(50) CHARACTER SET utf8mb4,
                                                 IN p_campus int,
                                                 IN p_faculty int)
    READS SQL DATA
BEGIN
    SELECT stfPrivilege
      FROM Staff
     WHERE Staff_Num = p_user
       AND campus = p_campus
       AND faculty = p_faculty
     ORDER BY Staff_ID
     LIMIT 1;
END$$

-- The staff number (user name) of a staff id.
CREATE OR REPLACE PROCEDURE getStaffnum(IN p_staff int,
                                        IN p_campus int,
                                        IN p_faculty int)
    READS SQL DATA
BEGIN
    SELECT Staff_Num AS staff_num
      FROM Staff
     WHERE Staff_ID = p_staff
       AND campus = p_campus
       AND faculty = p_faculty;
END$$

-- The privilege number of a staff id (no row for an id that has none).
CREATE OR REPLACE PROCEDURE getstfPrivilege(IN p_staff int)
    READS SQL DATA
BEGIN
    SELECT stfPrivilege
      FROM Staff
     WHERE Staff_ID = p_staff;
END$$
DELIMITER ;
