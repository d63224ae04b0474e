-- The academic database of the institution's student records, as far as the class list reads it:
-- students with their campus, faculty, study mode and program, their registrations for a course and
-- group, the course codes, and the reference codes of the study modes. It belongs to another
-- system; a local installation gets these tables, and demo students, only where they are missing.

CREATE TABLE IF NOT EXISTS `${ACADEMIC_DB}`.asenaraipelajar (
    pelid int NOT NULL,
    pelNoPelajar varchar(20) NOT NULL,
    pelNamaPelajar varchar(100) NOT NULL,
    akdkmpId int NOT NULL,
    akdfakId int NOT NULL,
    akdRkdIdPengajian int NOT NULL,
    prgKodProgram varchar(10) NULL,
    PRIMARY KEY (pelid),
    KEY ix_asenaraipelajar_faculty (akdkmpId, akdfakId)
);

CREATE TABLE IF NOT EXISTS `${ACADEMIC_DB}`.asenaraikelas (
    pgpAkdpelid int NOT NULL,
    pgdKrsID int NOT NULL,
    pgdKumpulan varchar(50) NOT NULL,
    KEY ix_asenaraikelas_course (pgdKrsID, pgdKumpulan),
    KEY ix_asenaraikelas_student (pgpAkdpelid)
);

CREATE TABLE IF NOT EXISTS `${ACADEMIC_DB}`.akursus (
    krsId int NOT NULL,
    krsKodkursus varchar(10) NOT NULL,
    PRIMARY KEY (krsId),
    KEY ix_akursus_code (krsKodkursus)
);

CREATE TABLE IF NOT EXISTS `${ACADEMIC_DB}`.trujkod (
    rkdID int NOT NULL,
    rkdKodRujuk varchar(20) NOT NULL,
    PRIMARY KEY (rkdID)
);

DELIMITER $$

-- Demo students, only while the academic database has none: five to eight students in every group
-- that has a course group, each registered for every course of the group, and the course codes of
-- the shared course table. Before the demo course groups exist it adds nothing.
CREATE OR REPLACE PROCEDURE `${ACADEMIC_DB}`.makeDemoStudents()
    MODIFIES SQL DATA
BEGIN
    IF NOT EXISTS (SELECT 1 FROM `${ACADEMIC_DB}`.asenaraipelajar) THEN
        INSERT IGNORE INTO `${ACADEMIC_DB}`.trujkod (rkdID, rkdKodRujuk) VALUES (1, 'FT'), (2, 'PLK');
        INSERT IGNORE INTO `${ACADEMIC_DB}`.akursus (krsId, krsKodkursus)
            SELECT Sbj_ID, Sbj_Code FROM `${REFERENCE_DB}`.subject;
        INSERT INTO `${ACADEMIC_DB}`.asenaraipelajar
            (pelid, pelNoPelajar, pelNamaPelajar, akdkmpId, akdfakId, akdRkdIdPengajian, prgKodProgram)
            SELECT g.Grp_ID * 10 + n.k,
                   CONCAT('2026', LPAD(g.Grp_ID * 10 + n.k, 6, '0')),
                   CONCAT(ELT(1 + (g.Grp_ID * 7 + n.k * 3) % 12, 'Ahmad', 'Siti', 'Muhammad', 'Nur',
                              'Aminah', 'Hafiz', 'Farah', 'Kumar', 'Mei Ling', 'Zainal', 'Aisyah', 'Wong'),
                          ' ',
                          ELT(1 + (g.Grp_ID + n.k * 5) % 10, 'Abdullah', 'Ismail', 'Rahman', 'Hassan',
                              'Tan', 'Omar', 'Yusof', 'Lim', 'Salleh', 'Ramasamy'),
                          ' ', n.k),
                   g.campus, g.faculty, IF(n.k % 4 = 0, 2, 1), LEFT(g.Grp, 5)
              FROM `${TIMETABLE_DB}`.Grp g
              JOIN (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4
                    UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8) n
                ON n.k <= 5 + g.Grp_ID % 4
             WHERE g.Grp_ID IN (SELECT cgGrpId FROM `${TIMETABLE_DB}`.aCourseGroup);
        INSERT INTO `${ACADEMIC_DB}`.asenaraikelas (pgpAkdpelid, pgdKrsID, pgdKumpulan)
            SELECT p.pelid, cg.cgCrsId, g.Grp
              FROM `${TIMETABLE_DB}`.aCourseGroup cg
              JOIN `${TIMETABLE_DB}`.Grp g ON g.Grp_ID = cg.cgGrpId
              JOIN `${ACADEMIC_DB}`.asenaraipelajar p ON p.pelid BETWEEN g.Grp_ID * 10 AND g.Grp_ID * 10 + 9;
    END IF;
END$$

DELIMITER ;

CALL `${ACADEMIC_DB}`.makeDemoStudents();
