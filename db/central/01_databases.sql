-- The databases of the central server. Every one takes the server's character set and a
-- case-insensitive, blank-padding collation, so that names and comparisons behave alike everywhere.

CREATE DATABASE IF NOT EXISTS `${REFERENCE_DB}` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
CREATE DATABASE IF NOT EXISTS `${CATALOGUE_DB}` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
CREATE DATABASE IF NOT EXISTS `${STAGING_DB}` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
CREATE DATABASE IF NOT EXISTS `${ACADEMIC_DB}` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
CREATE DATABASE IF NOT EXISTS `${DATA_DB}` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
CREATE DATABASE IF NOT EXISTS `${TIMETABLE_DB}` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
-- The system tables that database administration reads (logins, users, role members).
CREATE DATABASE IF NOT EXISTS `master` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
