-- Shared lookups of the client: the list fillers and the id lookups by name. Campus and faculty
-- come last, as in every call of the client. Names are compared as everywhere else: without regard
-- to case or trailing blanks.
DELIMITER $$

-- Staff numbers (user names) of a campus and faculty with their ids.
CREATE OR REPLACE PROCEDURE getStaffNumID(IN p_campus int, IN p_faculty int)
    READS SQL DATA
BEGIN
    SELECT Staff_Num, Staff_ID AS staff_id
      FROM Staff
     WHERE campus = p_campus
       AND faculty = p_faculty
     ORDER BY Staff_Num, Staff_ID;
END$$

-- Rooms of a campus and faculty with their capacities.
CREATE OR REPLACE PROCEDURE GetLstOfRoom(IN p_campus int, IN p_faculty int)
    READS SQL DATA
BEGIN
    SELECT Room, Capacity, Room_ID AS room_id
      FROM Room
     WHERE campus = p_campus
       AND faculty = p_faculty
     ORDER BY Room, Room_ID;
END$$

-- Student groups of a campus and faculty.
CREATE OR REPLACE PROCEDURE GetLstOfGrp(IN p_campus int, IN p_faculty int)
    READS SQL DATA
BEGIN
    SELECT Grp, Grp_ID AS grp_id
      FROM Grp
     WHERE campus = p_campus
       AND faculty = p_faculty
     ORDER BY Grp, Grp_ID;
END$$

-- Instruction types: one list for every campus and faculty.
CREATE OR REPLACE PROCEDURE GetLstOfInstructionType()
    READS SQL DATA
BEGIN
    SELECT itType, itId, itDescription
      FROM aInstructionType
     ORDER BY itType, itId;
END$$

CREATE OR REPLACE PROCEDURE GetRoomID(IN p_room varchar(255) CHARACTER SET utf8mb4,
                                      IN p_campus int,
                                      IN p_faculty int)
    READS SQL DATA
BEGIN
    SELECT Room_ID
      FROM Room
     WHERE Room = p_room
       AND campus = p_campus
       AND faculty = p_faculty
     ORDER BY Room_ID;
END$$

-- A course id by its code, from the course table shared by every faculty.
CREATE OR REPLACE PROCEDURE getSubjectID(IN p_code varchar(255) CHARACTER SET utf8mb4)
    READS SQL DATA
BEGIN
    SELECT Sbj_ID
      FROM `${REFERENCE_DB}`.subject
     WHERE Sbj_Code = p_code
     ORDER BY Sbj_ID;
END$$

-- A staff id by staff number (also the login's own id, read as staff_id).
CREATE OR REPLACE PROCEDURE getStaffID(IN p_staffNum varchar(255) CHARACTER SET utf8mb4,
                                       IN p_campus int,
                                       IN p_faculty int)
    READS SQL DATA
BEGIN
    SELECT Staff_ID
      FROM Staff
     WHERE Staff_Num = p_staffNum
       AND campus = p_campus
       AND faculty = p_faculty
     ORDER BY Staff_ID;
END$$

CREATE OR REPLACE PROCEDURE getGroupID(IN p_group varchar(255) CHARACTER SET utf8mb4,
                                       IN p_campus int,
                                       IN p_faculty int)
    READS SQL DATA
BEGIN
    SELECT Grp_ID
      FROM Grp
     WHERE Grp = p_group
       AND campus = p_campus
       AND faculty = p_faculty
     ORDER BY Grp_ID;
END$$

-- The faculty's first day of the week (setting DayStart: 1 Sunday, otherwise Monday).
CREATE OR REPLACE PROCEDURE getDay(IN p_campus int, IN p_faculty int)
    READS SQL DATA
BEGIN
    SELECT adValue
      FROM aAdminData
     WHERE adParam = 'DayStart'
       AND campus = p_campus
       AND faculty = p_faculty
     LIMIT 1;
END$$

-- The course code of a slot of a campus and faculty.
CREATE OR REPLACE PROCEDURE GetCrsCodeFromSlotSbjId(IN p_slotId int, IN p_campus int, IN p_faculty int)
    READS SQL DATA
BEGIN
    SELECT s.Sbj_Code AS sbj_code
      FROM Slot_Sbj ss
      JOIN `${REFERENCE_DB}`.subject s ON s.Sbj_ID = ss.Sbj_ID
     WHERE ss.SbjSlot_ID = p_slotId
       AND ss.campus = p_campus
       AND ss.faculty = p_faculty;
END$$

DELIMITER ;
