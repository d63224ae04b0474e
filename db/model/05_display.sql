-- Procedures of the timetable view. Campus and faculty come last, as in every call of the client.
DELIMITER $$

-- The full name of a staff member of a campus and faculty, found by staff number (user name).
CREATE OR REPLACE PROCEDURE getStaffFullName(IN p_staffNum varchar(255) CHARACTER SET utf8mb4,
                                             IN p_campus int,
                                             IN p_faculty int)
    READS SQL DATA
BEGIN
    SELECT Name
      FROM Staff
     WHERE Staff_Num = p_staffNum
       AND campus = p_campus
       AND faculty = p_faculty
     ORDER BY Staff_ID;
END$$
DELIMITER ;
