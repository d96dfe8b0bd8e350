#include "schema/steps/USangriaAbatimento.h"
#include "core/base/UExcecao.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassosNovos.h"

namespace {

// The instalments of a document not sent in a bank remittance and still
// open are the ones written off; NULL remittance marks and bank numbers
// count as "not sent" and "none". The rows are locked first, so a second
// write-off of the same document waits for the first to end and then meets
// its result instead of the values both started from. Every statement keys
// DOCUREC by the whole key, the customer included: customers may share a
// document code and type.
const char* const kSqlAbaterDocurec = R"SQL(CREATE OR ALTER PROCEDURE SP_ABATER_DOCUREC_PROPORCIONAL (
  PNUMDOCORIG VARCHAR(20),
  PCODEMPRESA VARCHAR(2),
  PCODCLIENTE VARCHAR(10),
  PVALORASERABATIDO NUMERIC(15,2))
AS
DECLARE VARIABLE TOTAL_EM_ABERTO NUMERIC(15,2);
DECLARE VARIABLE TOTAL_LINHAS INTEGER;
DECLARE VARIABLE CONTADOR INTEGER;
DECLARE VARIABLE TOTAL_DADO NUMERIC(15,2);
DECLARE VARIABLE PARCELA NUMERIC(15,2);
DECLARE VARIABLE VALOR NUMERIC(15,2);
DECLARE VARIABLE TIPODOCTO VARCHAR(10);
DECLARE VARIABLE CODDOCTO VARCHAR(15);
BEGIN
  UPDATE DOCUREC D SET D.SITUACAO = D.SITUACAO
   WHERE D.NUMDOCORIG = :PNUMDOCORIG AND D.CODEMPRESA = :PCODEMPRESA AND D.CODCLIENTE = :PCODCLIENTE
     AND COALESCE(D.GEROUREMESSA, 'N') <> 'S';

  SELECT SUM(D.VALORDOCTO) FROM DOCUREC D
   WHERE D.NUMDOCORIG = :PNUMDOCORIG AND D.CODEMPRESA = :PCODEMPRESA AND D.CODCLIENTE = :PCODCLIENTE
     AND D.SITUACAO = '1' AND COALESCE(D.GEROUREMESSA, 'N') <> 'S'
     AND COALESCE(TRIM(D.NOSSONUMERO), '') = '' AND D.VALORDOCTO > 0
    INTO :TOTAL_EM_ABERTO;

  IF (EXISTS (SELECT 1 FROM DOCUREC D
               WHERE D.NUMDOCORIG = :PNUMDOCORIG AND D.CODEMPRESA = :PCODEMPRESA AND D.CODCLIENTE = :PCODCLIENTE
                 AND COALESCE(D.GEROUREMESSA, 'N') <> 'S' AND COALESCE(D.SITUACAO, '') <> '1'
                 AND COALESCE(TRIM(D.NOSSONUMERO), '') <> '' AND D.VALORDOCTO > 0)) THEN
    EXIT;
  IF (TOTAL_EM_ABERTO IS NULL OR TOTAL_EM_ABERTO = 0 OR PVALORASERABATIDO > TOTAL_EM_ABERTO + 0.01) THEN
    EXIT;

  UPDATE DOCUREC D SET D.VALORORIGABATIMENTO = D.VALORDOCTO
   WHERE D.NUMDOCORIG = :PNUMDOCORIG AND D.CODEMPRESA = :PCODEMPRESA AND D.CODCLIENTE = :PCODCLIENTE
     AND D.SITUACAO = '1' AND COALESCE(D.GEROUREMESSA, 'N') <> 'S'
     AND (D.VALORORIGABATIMENTO IS NULL OR D.VALORORIGABATIMENTO = 0);

  SELECT COUNT(*) FROM DOCUREC D
   WHERE D.NUMDOCORIG = :PNUMDOCORIG AND D.CODEMPRESA = :PCODEMPRESA AND D.CODCLIENTE = :PCODCLIENTE
     AND D.SITUACAO = '1' AND COALESCE(D.GEROUREMESSA, 'N') <> 'S' AND D.VALORDOCTO > 0
    INTO :TOTAL_LINHAS;

  CONTADOR = 0;
  TOTAL_DADO = 0;
  FOR SELECT D.TIPODOCTO, D.CODDOCTO, D.VALORDOCTO FROM DOCUREC D
       WHERE D.NUMDOCORIG = :PNUMDOCORIG AND D.CODEMPRESA = :PCODEMPRESA AND D.CODCLIENTE = :PCODCLIENTE
         AND D.SITUACAO = '1' AND COALESCE(D.GEROUREMESSA, 'N') <> 'S' AND D.VALORDOCTO > 0
       ORDER BY D.CODDOCTO
      INTO :TIPODOCTO, :CODDOCTO, :VALOR
  DO BEGIN
    CONTADOR = CONTADOR + 1;
    IF (CONTADOR = TOTAL_LINHAS) THEN
      PARCELA = PVALORASERABATIDO - TOTAL_DADO;
    ELSE
      PARCELA = ROUND(VALOR * PVALORASERABATIDO / TOTAL_EM_ABERTO, 2);
    IF (PARCELA >= VALOR - 0.01) THEN
      UPDATE DOCUREC D SET D.VALORDOCTO = 0, D.SITUACAO = '6'
       WHERE D.CODEMPRESA = :PCODEMPRESA AND D.TIPODOCTO = :TIPODOCTO AND D.CODDOCTO = :CODDOCTO
         AND D.CODCLIENTE = :PCODCLIENTE;
    ELSE
      UPDATE DOCUREC D SET D.VALORDOCTO = ROUND(:VALOR - :PARCELA, 2)
       WHERE D.CODEMPRESA = :PCODEMPRESA AND D.TIPODOCTO = :TIPODOCTO AND D.CODDOCTO = :CODDOCTO
         AND D.CODCLIENTE = :PCODCLIENTE;
    TOTAL_DADO = TOTAL_DADO + PARCELA;
  END

  IF (NOT EXISTS (SELECT 1 FROM DOCUREC D
                   WHERE D.NUMDOCORIG = :PNUMDOCORIG AND D.CODEMPRESA = :PCODEMPRESA AND D.CODCLIENTE = :PCODCLIENTE
                     AND D.SITUACAO = '1' AND COALESCE(D.GEROUREMESSA, 'N') <> 'S' AND D.VALORDOCTO > 0.01)) THEN
    UPDATE DOCUREC D SET D.SITUACAO = '6'
     WHERE D.NUMDOCORIG = :PNUMDOCORIG AND D.CODEMPRESA = :PCODEMPRESA AND D.CODCLIENTE = :PCODCLIENTE
       AND COALESCE(D.GEROUREMESSA, 'N') <> 'S';
END)SQL";

void sa_ajustaTabela(TUtilsAtualizaBD& m, const QString& tabela, const QString& chave, const QString& campos,
                     const QString& tituloPreenche)
{
  if (FCodigoSangriaAjustado(m, tabela)) return;
  if (m.FVerificaExiste(chave, tabela, tvConstraint))
    m.PExecutaSQL("ALTER TABLE " + tabela + " DROP CONSTRAINT " + chave,
                  QStringLiteral("Erro ao atualizar a tabela SANGRIA"), true);
  m.fbAtualizaCampo(tabela, QStringLiteral("CODSANGRIA"), QStringLiteral("CHAR8"), QStringLiteral("NOT NULL"), {});
  m.PExecutaSQL("UPDATE " + tabela + " SET CODSANGRIA = LPAD(TRIM(CAST(CODSANGRIA AS VARCHAR(8))), 8, 0) WHERE "
                                     "CHAR_LENGTH(TRIM(CODSANGRIA)) < 8",
                tituloPreenche, false);
  if (!m.FVerificaExiste(chave, tabela, tvConstraint))
    m.PExecutaSQL("ALTER TABLE " + tabela + " ADD CONSTRAINT " + chave + " PRIMARY KEY (" + campos + ")",
                  "Erro ao criar chave-primária " + chave + " da tabela " + tabela + " ", true);
}

// The table already in the widened shape: the column of eight characters,
// required, no shorter code left and the key on its columns. Then the
// adjustment would only drop and remake the same key.
bool sa_tabelaNoFormato(TUtilsAtualizaBD& m, const QString& tabela, const QString& chave, const QString& campos)
{
  return m.FDominioCampo(tabela, QStringLiteral("CODSANGRIA")) == QLatin1String("CHAR8") &&
         m.FVerificaExiste(QStringLiteral("CODSANGRIA"), tabela, tvCampoNotNull) &&
         m.FChavePrimariaMesmosCampos(chave, campos) &&
         !FExisteLinha(m, "SELECT FIRST 1 1 FROM " + tabela + " WHERE CHAR_LENGTH(TRIM(CODSANGRIA)) < 8", {});
}

} // namespace

const QString& FSqlAbaterDocurecProporcional()
{
  static const QString sql = QString::fromUtf8(kSqlAbaterDocurec);
  return sql;
}

bool FCodigoSangriaAjustado(TUtilsAtualizaBD& m, const QString& tabela)
{
  // CHAR columns pad their values with blanks, so only the significant
  // characters count.
  return FExisteLinha(m, "SELECT FIRST 1 1 FROM " + tabela + " WHERE CHAR_LENGTH(TRIM(CODSANGRIA)) = 8", {});
}

void PAjustaCodigoSangria(TUtilsAtualizaBD& m)
{
  const QString sangria = QStringLiteral("SANGRIA");
  const QString espelho = QStringLiteral("ESPELHOSANGRIA");
  const bool temEspelho = m.FVerificaExiste({}, espelho, tvTabela);
  if (sa_tabelaNoFormato(m, sangria, QStringLiteral("PK_SANGRIA"), QStringLiteral("CODSANGRIA,USUARIO")) &&
      (!temEspelho || sa_tabelaNoFormato(m, espelho, QStringLiteral("PK_ESPELHOSANGRIA"),
                                         QStringLiteral("CODEMPRESA,CODSANGRIA,USUARIO"))))
    return;
  m.PAtivaTriggers(sangria, false);
  if (temEspelho) m.PAtivaTriggers(espelho, false);
  try {
    sa_ajustaTabela(m, sangria, QStringLiteral("PK_SANGRIA"), QStringLiteral("CODSANGRIA, USUARIO"),
                    QStringLiteral("Atualização nos códigos de sangria que já existem para se adequar ao novo tamanho "
                                   "que a coluna suporta"));
    if (temEspelho)
      sa_ajustaTabela(m, espelho, QStringLiteral("PK_ESPELHOSANGRIA"), QStringLiteral("CODEMPRESA, CODSANGRIA, USUARIO"),
                      QStringLiteral("Atualização nos códigos de sangria já existem para se adequar ao novo tamanho que "
                                     "a coluna suporta"));
  } catch (const EErro& e) {
    m.PAtivaTriggers(sangria, true);
    if (temEspelho) m.PAtivaTriggers(espelho, true);
    m.PReportaErro(QStringLiteral("Atualiza campos da sangria"), "Exceção: " + e.mensagem());
    return;
  }
  m.PAtivaTriggers(sangria, true);
  if (temEspelho) m.PAtivaTriggers(espelho, true);
}

void PCriaProcedureAbaterDocurecProporcional(TUtilsAtualizaBD& m)
{
  // Kept when stored with the instalment updates keyed by customer; an older
  // body (whose instalment updates missed the customer, so they reached
  // other customers' instalments of the same document code) is rewritten.
  if (m.FVerificaExiste(QStringLiteral("SP_ABATER_DOCUREC_PROPORCIONAL"), {}, tvProcedure) &&
      FExisteLinha(m,
                   QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
                                  "'SP_ABATER_DOCUREC_PROPORCIONAL' AND RDB$PROCEDURE_SOURCE CONTAINING "
                                  "'D.CODCLIENTE = :PCODCLIENTE;'"),
                   {}))
    return;
  m.PExecutaSQL(FSqlAbaterDocurecProporcional(),
                QStringLiteral("Falha ao criar ou alterar a procedure SP_ABATER_DOCUREC_PROPORCIONAL."), false);
}
