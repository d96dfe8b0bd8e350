#pragma once
// A database created from nothing: the file (dialect 1, WIN1252), the 59
// domains the dictionary's columns use, the update (older list, then the
// newer run with the dictionary repair), and what a first login needs: a
// branch, the EMPRESA row, a row in each single-row parameter table the
// database has, and the user ADMIN with the initial password of the
// installation's setting.
#include "schema/UAvisosAtualizacao.h"
#include <QString>

class TConexaoBanco;
class TUtilsAtualizaBD;

class TCriacaoBanco {
public:
  // Creates the database file and everything in it. Refuses an existing file
  // and an initial ADMIN password that is empty or longer than 8 characters.
  // Any failure (an error reported by the update included) removes the file
  // and raises EErro, so that the next start tries again from nothing.
  static void PCriaBanco(const QString& caminho, const QString& usuario, const QString& senha,
                         const QString& senhaAdmin, const TAoProgresso& aoProgresso = {});

  // The domains of the dictionary's columns (CHARn and VARCHARn by name,
  // INTEIRO, NUMERICO, DATA, BLOB50, BLOB80, BLOBBINARIO, GRADE); existing
  // ones are left as they are.
  static void PCriaDominiosBase(TUtilsAtualizaBD& utils);
  static int quantidadeDominiosBase();

  // The rows a first login needs; each only where its table exists and the
  // row is missing, all in one transaction.
  static void PSemeiaPrimeiroAcesso(TConexaoBanco* conexao, const QString& senhaAdmin);

  // Checks the initial ADMIN password; throws EErro with the reason.
  static void PValidaSenhaAdmin(const QString& senhaAdmin);

  static constexpr const char* kFilialInicial = "01";
};

// The initial ADMIN password of a new database: the environment variable
// ORVALIS_SENHA_INICIAL_ADMIN (there is no built-in password).
QString FSenhaInicialAdmin();
