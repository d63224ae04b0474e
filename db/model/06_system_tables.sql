-- The system tables and procedure that database administration reads in a timetable database,
-- computed from the server's own accounts and information_schema. A login is a user of this
-- database when it holds a right on it (on every database or on this one); it is a member of the
-- fixed role db_owner when it may change the database's tables and their rows. Uids are those of
-- master.sysprincipals, so that sysusers.suid matches master.syslogins.suid.

CREATE OR REPLACE VIEW sysloginrights AS
SELECT CONVERT(RTRIM(r.User) USING utf8mb4) COLLATE utf8mb4_general_ci AS name,
       MAX(r.Select_priv = 'Y' OR r.Insert_priv = 'Y' OR r.Update_priv = 'Y' OR r.Delete_priv = 'Y'
           OR r.Create_priv = 'Y' OR r.Drop_priv = 'Y' OR r.Alter_priv = 'Y') AS hasaccess,
       MAX(r.Select_priv = 'Y' AND r.Insert_priv = 'Y' AND r.Update_priv = 'Y' AND r.Delete_priv = 'Y'
           AND r.Create_priv = 'Y' AND r.Drop_priv = 'Y' AND r.Alter_priv = 'Y') AS isowner
  FROM `master`.sysrights r
 WHERE (r.Db IS NULL OR LOWER('${MODEL_DB}') LIKE LOWER(RTRIM(r.Db)) ESCAPE '\')
   AND r.User <> ''
 GROUP BY CONVERT(RTRIM(r.User) USING utf8mb4) COLLATE utf8mb4_general_ci;

CREATE OR REPLACE VIEW sysusers AS
SELECT CONVERT('db_owner' USING utf8mb4) COLLATE utf8mb4_general_ci AS name,
       16384 AS uid,
       CAST(NULL AS INT) AS suid,
       1 AS issqlrole,
       0 AS islogin
UNION ALL
SELECT p.name, p.uid, p.uid, 0, 1
  FROM `master`.sysprincipals p
  JOIN sysloginrights r ON r.name = p.name
 WHERE p.isrole = 0 AND r.hasaccess = 1;

CREATE OR REPLACE VIEW sysmembers AS
SELECT p.uid AS memberuid, 16384 AS groupuid
  FROM `master`.sysprincipals p
  JOIN sysloginrights r ON r.name = p.name
 WHERE p.isrole = 0 AND r.isowner = 1;

DELIMITER $$

-- The columns of a table of this database, in their order; no row when there is no such table.
CREATE OR REPLACE PROCEDURE sp_columns(IN p_table_name varchar(128) CHARACTER SET utf8mb4)
    READS SQL DATA
BEGIN
    SELECT DATABASE() AS TABLE_QUALIFIER,
           'dbo' AS TABLE_OWNER,
           c.TABLE_NAME AS TABLE_NAME,
           c.COLUMN_NAME AS COLUMN_NAME,
           c.DATA_TYPE AS TYPE_NAME,
           c.NUMERIC_PRECISION AS `PRECISION`,
           c.CHARACTER_MAXIMUM_LENGTH AS `LENGTH`,
           c.NUMERIC_SCALE AS SCALE,
           CAST(c.IS_NULLABLE = 'YES' AS INT) AS NULLABLE,
           c.COLUMN_DEFAULT AS COLUMN_DEF,
           c.ORDINAL_POSITION AS ORDINAL_POSITION,
           c.IS_NULLABLE AS IS_NULLABLE
      FROM information_schema.COLUMNS c
     WHERE c.TABLE_SCHEMA = DATABASE()
       AND c.TABLE_NAME = p_table_name
     ORDER BY c.ORDINAL_POSITION;
END$$

DELIMITER ;
