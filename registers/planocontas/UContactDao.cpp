/*
 * Stores accounts as CONTACT rows and finds the highest reduced code in use. Inserir binds the
 * fields of one TContact by parameter name, InserirLista repeats that over a list, and
 * MaiorContaRedu gives the number after which new codes can continue. A database failure is caught
 * and thrown again as EErro with text added, so the caller must be ready for an exception and
 * decide what becomes of rows already written.
 */
#include "registers/planocontas/UContactDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include <QDateTime>

bool TContactDao::Inserir(const TContact& conta)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral(
      "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, NATLANCAMENTOS, NATSALDO, ANALSINT, GRAU, "
      "CONTAREF, CODALTERDATA, DATACADASTRO, IDENTIFICADORCONTACONTABIL, GRUPOCONTA, PATRIMONIOLIQUIDO) "
      "VALUES (:CONTAREDU, :CONTAANAL, :CODEMPRESA, :DESCRICAO, :NATLANCAMENTOS, :NATSALDO, :ANALSINT, :GRAU, "
      ":CONTAREF, :CODALTERDATA, :DATACADASTRO, :IDENTIFICADORCONTACONTABIL, :GRUPOCONTA, :PATRIMONIOLIQUIDO)"));
    q.ParamByName(QStringLiteral("CONTAREDU")).setAsInteger(conta.Contaredu);
    q.ParamByName(QStringLiteral("CONTAANAL")).setAsString(conta.Contaanal);
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(conta.Codempresa);
    q.ParamByName(QStringLiteral("DESCRICAO")).setAsString(conta.Descricao);
    q.ParamByName(QStringLiteral("NATLANCAMENTOS")).setAsString(conta.Natlancamentos);
    q.ParamByName(QStringLiteral("NATSALDO")).setAsString(conta.Natsaldo);
    q.ParamByName(QStringLiteral("ANALSINT")).setAsString(conta.Analsint);
    q.ParamByName(QStringLiteral("GRAU")).setAsInteger(conta.Grau);
    q.ParamByName(QStringLiteral("CONTAREF")).setAsString(conta.Contaref);
    q.ParamByName(QStringLiteral("CODALTERDATA")).setAsString(conta.Codalterdata);
    // The zero date of the classic program (30/12/1899) stands for "no date".
    const QDate data = conta.DataCadastro.isValid() ? conta.DataCadastro : QDate(1899, 12, 30);
    q.ParamByName(QStringLiteral("DATACADASTRO")).setAsDateTime(QDateTime(data, QTime(0, 0)));
    q.ParamByName(QStringLiteral("IDENTIFICADORCONTACONTABIL")).setAsString(conta.IdentificadorContaContabil);
    q.ParamByName(QStringLiteral("GRUPOCONTA")).setAsInteger(conta.GrupoConta);
    q.ParamByName(QStringLiteral("PATRIMONIOLIQUIDO")).setAsInteger(conta.PatrimonioLiquido);
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Ocorreu um erro ao tentar inserir os dados da TContactDao.\nMotivo: ") + e.mensagem());
  }
  return true;
}

bool TContactDao::InserirLista(const TColContact& lista)
{
  // Inserir reports a failed statement by throwing, so a refused third account leaves this loop as
  // an exception with two rows already inserted; undoing them is up to the transaction around the
  // call.
  for (int i = 0; i < lista.Count(); ++i)
    if (!Inserir(lista.Items(i))) return false;
  return true;
}

int TContactDao::MaiorContaRedu()
{
  try {
    TConsulta q(FConexao);
    // An aggregate without GROUP BY returns one row even over an empty table, so an empty CONTACT
    // shows up as a null maximum and not as a missing row.
    q.setSQL(QStringLiteral(" Select Max(Coalesce(Contact.Contaredu,0)) Codigo From Contact "));
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
  } catch (const EErro& e) {
    throw EErro(e.mensagem() + QStringLiteral("\n") + e.nomeClasse());
  }
}
