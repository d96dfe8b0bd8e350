#pragma once
// A database created from nothing: the file (dialect 1, WIN1252), the
// domains the dictionary's columns use, every table of the dictionary, the
// base step "ATUALIZANDO BANCO 9.03A" in SCRIPTS, the update (older list, then
// the newer run with the dictionary repair), and what a first login needs: a
// branch, the EMPRESA row, a row in each single-row parameter table the
// database has, the user ADMIN with the initial password of the
// installation's setting, and the rows the first supplier, payable, payment
// and report need (ULinhasIniciais.h). A box that the update shows counts
// as an error of the creation.
#include "schema/UAvisosAtualizacao.h"
#include <QString>
#include <functional>

class TConexaoBanco;
class TUtilsAtualizaBD;

class TCriacaoBanco {
public:
  // Creates the database file and everything in it. Refuses an existing file
  // and an initial ADMIN password that is empty or longer than 8 characters.
  // The database is built under a temporary name beside the path
  // (FCaminhoTemporario) and moved into place only once it is whole, so an
  // interrupted creation (a crash, a power cut) never leaves a half-built file
  // at the path; a temporary file left by such a creation is removed and the
  // work starts again. Any failure (an error reported by the update included)
  // removes the temporary file and raises EErro.
  static void PCriaBanco(const QString& caminho, const QString& usuario, const QString& senha,
                         const QString& senhaAdmin, const TAoProgresso& aoProgresso = {});

  // The domains of the dictionary's columns (CHARn and VARCHARn by name,
  // INTEIRO, NUMERICO, DATA, BLOB50, BLOB80, BLOBBINARIO, GRADE); existing
  // ones are left as they are.
  static void PCriaDominiosBase(TUtilsAtualizaBD& utils);
  static int quantidadeDominiosBase();

  // The rows a first login needs and the starting rows of ULinhasIniciais.h;
  // each only where its table exists and the row is missing, all in one
  // transaction.
  static void PSemeiaPrimeiroAcesso(TConexaoBanco* conexao, const QString& senhaAdmin);

  // An existing database must hold what a first login reads: the tables
  // FILIAIS, EMPRESA, PARACAD and CADUSUA, a branch, the company row and a
  // user. Otherwise EErro names the file, what is missing and what to do.
  static void PVerificaPrimeiroAcesso(TConexaoBanco* conexao, const QString& caminho);

  // Where a database is built before it is moved to its path.
  static QString FCaminhoTemporario(const QString& caminho);

  // The stages of a creation, announced to the stage hook as each one ends:
  // "arquivo", "dominios", "tabelas", "atualizacao anterior", "atualizacao",
  // "primeiro acesso" and "desconectado" (just before the move). The tests
  // stop a creation at each of them; the program sets no hook.
  using TGanchoEtapa = std::function<void(const QString& etapa)>;
  static void setGanchoEtapa(TGanchoEtapa gancho);

  // Checks the initial ADMIN password; throws EErro with the reason.
  static void PValidaSenhaAdmin(const QString& senhaAdmin);

  static constexpr const char* kFilialInicial = "01";
};

// The initial ADMIN password of a new database: the environment variable
// ORVALIS_SENHA_INICIAL_ADMIN (there is no built-in password).
QString FSenhaInicialAdmin();
