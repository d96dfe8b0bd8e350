// Key repairs of particular tables, run at every update before the
// dictionary repair. Each first checks whether its table already has the
// final key and then does nothing, so the work is done once per database.
//
// A fix whose table does not exist has nothing to repair (a database created
// from nothing gets the table in its final form from the dictionary). The
// old key is dropped under the name it actually has, so that a key created
// under another name does not make the fix fail at every update. NOT NULL is
// set with DDL, which takes effect at once (no reconnection needed).
#include "schema/UUtilsAtualizaBD.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"

// Drops whatever primary key the table has, under the name found in the catalog. A table without a
// key is left alone, so a fix that stopped after this step can run again.
void TUtilsAtualizaBD::excluiChavePrimariaAtual(const QString& tabela)
{
  // Firebird stores unquoted names in upper case, so the lookup needs the upper-case form, while
  // the ALTER works with the name in either case.
  const QString nome = FNomeChavePrimaria(tabela.toUpper());
  if (!nome.isEmpty()) executaProprio("ALTER TABLE " + tabela + " DROP CONSTRAINT " + nome);
}

namespace {
// Makes each column NOT NULL that is not yet (its NULLs were filled before).
void garanteNotNull(TUtilsAtualizaBD& u, const QString& tabela, const QStringList& campos)
{
  for (const QString& c : campos)
    if (!u.FVerificaExiste(c, tabela, tvCampoNotNull)) {
      // Each column is changed and committed by itself. If a later one fails, the earlier ones
      // stay NOT NULL and the check above skips them in the next run.
      TConsulta q(u.conexao());
      q.setSQL("ALTER TABLE " + tabela + " ALTER " + c + " SET NOT NULL");
      u.PIniciaTransacao(1);
      q.ExecSQL();
      u.PConfirmaTransacao(1);
    }
}
} // namespace

// Rebuilds the key in a fixed order: drop the old one, fill the NULLs, set NOT NULL, add the new
// one. Firebird refuses a primary key over nullable columns, so the last step depends on the two
// before it.
void TUtilsAtualizaBD::PAtualizaChavePrimariaRelprfo()
{
  if (!tabelaExiste("RELPRFO")) return;
  if (FChavePrimariaMesmosCampos("PK_RELPRFO", "CODPROD,CODFORNEC,PRINCIPAL,CODPRODFORNEC")) return;
  try {
    excluiChavePrimariaAtual("RELPRFO");
    // Only CODPRODFORNEC is filled, so the other three columns must hold no NULL already. Two rows
    // equal in those three, one with NULL and one with '', become the same key here and make the
    // ADD CONSTRAINT below fail.
    executaProprio("UPDATE RELPRFO SET CODPRODFORNEC = '' WHERE CODPRODFORNEC IS NULL");
    garanteNotNull(*this, "RELPRFO", {"CODPROD", "CODFORNEC", "PRINCIPAL", "CODPRODFORNEC"});
    executaProprio("ALTER TABLE RELPRFO ADD CONSTRAINT PK_RELPRFO PRIMARY KEY (CODPROD, CODFORNEC, PRINCIPAL, CODPRODFORNEC)");
  } catch (const EErro&) {
    // A failure of the cancel is swallowed so that the throw below still passes on the error that
    // stopped the repair.
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    throw;
  }
}

// Follows the same order as the RELPRFO repair, but TIPOPESSOA and OPERACAO are each filled and
// then closed to NULL in turn. CODCSOSN and CODPROD get no filling.
void TUtilsAtualizaBD::PAtualizaChavePrimariaCsosnProd()
{
  if (!tabelaExiste("CSOSN_PROD")) return;
  if (FChavePrimariaMesmosCampos("PK_CSOSN_PROD", "CODCSOSN,CODPROD,TIPOPESSOA,OPERACAO")) return;
  try {
    excluiChavePrimariaAtual("CSOSN_PROD");
    executaProprio("UPDATE CSOSN_PROD SET TIPOPESSOA = '' WHERE TIPOPESSOA IS NULL");
    garanteNotNull(*this, "CSOSN_PROD", {"TIPOPESSOA"});
    executaProprio("UPDATE CSOSN_PROD SET OPERACAO = '' WHERE OPERACAO IS NULL");
    garanteNotNull(*this, "CSOSN_PROD", {"OPERACAO", "CODCSOSN", "CODPROD"});
    executaProprio("ALTER TABLE CSOSN_PROD ADD CONSTRAINT PK_CSOSN_PROD PRIMARY KEY (CODCSOSN,CODPROD,TIPOPESSOA,OPERACAO)");
  } catch (const EErro&) {
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    throw;
  }
}

// Has no early return for a final key: it only removes a key of another name and leaves the rest
// to fbCriaConstraint, which is called at every run.
void TUtilsAtualizaBD::PAtualizaChavePrimariaSubgrade()
{
  if (!tabelaExiste("SUBGRADE")) return;
  try {
    const QString atual = FNomeChavePrimaria("SUBGRADE");
    if (!atual.isEmpty() && atual != QLatin1String("PK_SUBGRADE")) excluiChavePrimariaAtual("SUBGRADE");
    fbCriaConstraint("PK", "PK_SUBGRADE", "CODSUBGRADE,TIPODIVISAO", "SUBGRADE", "", "");
  } catch (const EErro& e) {
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    // The caller gets a new EErro with a general text in front of the original message, not the
    // original exception.
    throw EErro("Houve um problema ao atualizar o banco de dados.\r" + e.mensagem());
  }
}

// Gives the table a numeric ID, numbers the existing rows and sets up the generator and trigger
// that number new ones. The key over ID is not created in this method.
void TUtilsAtualizaBD::PAtualizaIdNfsaidiRessarcimentoSt()
{
  const QString tabela = QStringLiteral("NFSAIDIRESSARCIMENTOST");
  if (!tabelaExiste(tabela)) return;
  if (FChavePrimariaMesmosCampos("PK_NFSAIDIRESSARCIMENTOST", "ID")) return;
  try {
    excluiChavePrimariaAtual(tabela);
    // The column may already be there from a run that stopped later on; the rows are then numbered
    // again from 1.
    if (!FVerificaExiste("ID", tabela, tvCampo))
      executaProprio("ALTER TABLE NFSAIDIRESSARCIMENTOST ADD ID INTEIRO NOT NULL ");

    TConsulta linhas(conexao());
    linhas.setSQL(QStringLiteral("Select Nfi.* From Nfsaidiressarcimentost Nfi "));
    linhas.Open();
    int numero = 0;
    // One transaction holds the whole numbering, so a failure leaves no table with only some rows
    // numbered.
    PIniciaTransacao(1);
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
      TConsulta u(conexao());
      // The row just read is found again by these six columns, so together they must identify a
      // single row.
      u.setSQL(QStringLiteral("UPDATE NFSAIDIRESSARCIMENTOST SET ID = :ID WHERE CODEMPRESA = :CODEMPRESA "
                              "AND NUMNF = :NUMNF AND SERIE = :SERIE AND CODPROD = :CODPROD AND CODGRADE = :CODGRADE "
                              "AND CODITEM = :CODITEM"));
      u.ParamByName("ID").setAsInteger(++numero);
      for (const char* c : {"CODEMPRESA", "NUMNF", "SERIE", "CODPROD", "CODGRADE", "CODITEM"})
        u.ParamByName(c).setAsString(linhas.FieldByName(c).AsString());
      u.ExecSQL();
    }
    PConfirmaTransacao(1);

    // The generator receives the last number used. With three rows the IDs are 1, 2 and 3, and a
    // generator standing at 3 gives 4 to the next insert; an empty table passes 0.
    fbAtualizaGenerator("G_NFSAIDIRESSARCIMENTOST_ID", numero);
    // The trigger numbers a row only when ID comes as NULL or 0; an ID supplied by the insert is
    // kept.
    fbAtualizaTrigger(tabela, "NFSAIDIRESSARCIMENTOST_BI0", ttBeforeInsert,
                      "BEGIN\r  IF ((NEW.ID IS NULL) OR (NEW.ID = 0)) THEN\r    NEW.ID = GEN_ID(G_NFSAIDIRESSARCIMENTOST_ID, 1);\rEND");
  } catch (const EErro&) {
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    throw;
  }
}

// Besides the key, this rewrites the triggers that pass the key columns to PGRAVA_MVINTEGGERAL, so
// that the call carries all four columns, MATRICULA included.
void TUtilsAtualizaBD::PAtualizaChavePrimariaLiqReceberConv()
{
  const QString tabela = QStringLiteral("LIQRECEBERCONV");
  if (!tabelaExiste(tabela)) return;
  if (FChavePrimariaMesmosCampos("PK_LIQRECEBERCONV", "CODEMPRESA,ORDEMLIQRECEBER,CONVENIO,MATRICULA")) return;
  try {
    excluiChavePrimariaAtual(tabela);
    executaProprio("UPDATE LIQRECEBERCONV SET MATRICULA = '' WHERE MATRICULA IS NULL");
    garanteNotNull(*this, tabela, {"CODEMPRESA", "ORDEMLIQRECEBER", "CONVENIO", "MATRICULA"});
    executaProprio("ALTER TABLE LIQRECEBERCONV ADD CONSTRAINT PK_LIQRECEBERCONV "
                   "PRIMARY KEY (CODEMPRESA,ORDEMLIQRECEBER,CONVENIO,MATRICULA)");
    // Six empty arguments that complete the procedure's parameter list after the four key values.
    const QString vazios = QStringLiteral("\"\", \"\", \"\", \"\", \"\", \"\"");
    // Builds a trigger body from an action letter and a row variable: chamada("E", "OLD") passes
    // "E" and reads OLD.CODEMPRESA, OLD.ORDEMLIQRECEBER and so on. Each %2 is replaced, not just
    // the first.
    const auto chamada = [&](const char* acao, const char* registro) {
      return QStringLiteral("BEGIN\r  EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL(\"%1\", \"LIQRECEBERCONV\", %2.CODEMPRESA, "
                            "%2.ORDEMLIQRECEBER, %2.CONVENIO, %2.MATRICULA, %3);\rEND")
        .arg(QLatin1String(acao), QLatin1String(registro), vazios);
    };
    // Only triggers that already exist are rewritten; a database without them does not gain them
    // here.
    if (FVerificaExiste("LIQRECEBERCONV_INC", tabela, tvTrigger))
      fbAtualizaTrigger(tabela, "LIQRECEBERCONV_INC", ttAfterInsert, chamada("I", "NEW"));
    if (FVerificaExiste("LIQRECEBERCONV_ALT", tabela, tvTrigger))
      fbAtualizaTrigger(tabela, "LIQRECEBERCONV_ALT", ttAfterUpdate, chamada("A", "NEW"));
    // A delete trigger has no NEW row, so the key values come from OLD.
    if (FVerificaExiste("LIQRECEBERCONV_EXC", tabela, tvTrigger))
      fbAtualizaTrigger(tabela, "LIQRECEBERCONV_EXC", ttAfterDelete, chamada("E", "OLD"));
  } catch (const EErro& e) {
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    PReportaErro(QStringLiteral("Atualização Tabela LIQRECEBERCONV"), "Exceção: " + e.mensagem());
    throw;
  }
}

// Clears old keys, makes sure ID_LOCALIZACAO exists and numbers the locations of the active
// branches.
void TUtilsAtualizaBD::PAtualizaLocalizacaoEstoqueFilial()
{
  const QString tabela = QStringLiteral("LOCALIZACAOESTOQUEFILIAL");
  if (!tabelaExiste(tabela)) return;
  if (FChavePrimariaMesmosCampos("PK_LOCALIZACAOESTOQUEFILIAL", "ID_LOCALIZACAO,CODEMPRESA")) return;
  try {
    fbExcluiEstruturaConstraint("PK_LOCALESTOQUEFILIAL", tabela);
    // Any other old key goes too, so that the dictionary repair creates the
    // standard one instead of rebuilding the old one under its old name.
    const QString atual = FNomeChavePrimaria(tabela);
    if (!atual.isEmpty() && atual != QLatin1String("PK_LOCALIZACAOESTOQUEFILIAL")) excluiChavePrimariaAtual(tabela);
    if (!FVerificaExiste("ID_LOCALIZACAO", tabela, tvCampo))
      fbAtualizaCampo(tabela, "ID_LOCALIZACAO", "INTEIRO", "NOT NULL", "0", "", "");
    // The column is looked up again because the numbering needs it in place, and the branch list
    // comes from FILIAIS, which must exist too.
    if (FVerificaExiste("ID_LOCALIZACAO", tabela, tvCampo) && tabelaExiste("FILIAIS")) {
      TConsulta filiais(conexao());
      filiais.setSQL(QStringLiteral("Select Codempresa From Filiais Where FILIALATIVA = 'S' Order By Codempresa"));
      filiais.Open();
      // The counter runs on across branches: if the first has two locations they get 1 and 2, and
      // the next branch starts at 3. Rows of branches that are not active keep the value they
      // have.
      int contador = 0;
      PIniciaTransacao(1);
      for (filiais.First(); !filiais.Eof(); filiais.Next()) {
        const QString empresa = filiais.Fields(0).AsString();
        TConsulta locais(conexao());
        locais.setSQL(QStringLiteral("Select CodLocalizacao From LocalizacaoEstoqueFilial Where CodEmpresa = :E "
                                     "Order By CodLocalizacao"));
        locais.ParamByName("E").setAsString(empresa);
        locais.Open();
        for (locais.First(); !locais.Eof(); locais.Next()) {
          TConsulta u(conexao());
          u.setSQL(QStringLiteral("Update LocalizacaoEstoqueFilial Set ID_LOCALIZACAO = :ID "
                                  "Where CodEmpresa = :E And CodLocalizacao = :L"));
          u.ParamByName("ID").setAsInteger(++contador);
          u.ParamByName("E").setAsString(empresa);
          u.ParamByName("L").setAsString(locais.Fields(0).AsString());
          u.ExecSQL();
        }
      }
      PConfirmaTransacao(1);
    }
  } catch (const EErro& e) {
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    throw EErro("Houve um problema ao atualizar o banco de dados.\r" + e.mensagem());
  }
}
