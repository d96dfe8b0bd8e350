#include "optics/impressao/UParaimpreceita.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"

QString TParaimpreceitaDao::FSqlSelect()
{
  return QStringLiteral("Select SALVAPADRAO, FORMAIMPRESSAO, NUMEROCOPIAS, OPCAOIMPRESSAO From PARAIMPRECEITA");
}

QString TParaimpreceitaDao::FSqlInsert()
{
  return QStringLiteral("Insert Into PARAIMPRECEITA (SALVAPADRAO, FORMAIMPRESSAO, NUMEROCOPIAS, OPCAOIMPRESSAO) "
                        "Values (:Salvapadrao, :Formaimpressao, :Numerocopias, :Opcaoimpressao)");
}

QString TParaimpreceitaDao::FSqlUpdate()
{
  return QStringLiteral("Update PARAIMPRECEITA Set SALVAPADRAO = :Salvapadrao, FORMAIMPRESSAO = :Formaimpressao, "
                        "NUMEROCOPIAS = :Numerocopias, OPCAOIMPRESSAO = :Opcaoimpressao");
}

QString TParaimpreceitaDao::FSqlDelete()
{
  return QStringLiteral("Delete From Paraimpreceita ");
}

std::unique_ptr<TColParaimpreceita> TParaimpreceitaDao::Listar() const
{
  TConsulta q(m_conexao);
  q.setSQL(FSqlSelect());
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto r = std::make_unique<TColParaimpreceita>();
  for (q.First(); !q.Eof(); q.Next()) {
    auto p = std::make_shared<TParaimpreceita>();
    p->setSalvapadrao(q.Fields(0).AsString());
    p->setFormaimpressao(q.Fields(1).AsString());
    p->setNumerocopias(q.Fields(2).AsString());
    p->setOpcaoimpressao(q.Fields(3).AsString());
    r->append(p);
  }
  return r;
}

std::unique_ptr<TParaimpreceita> TParaimpreceitaDao::Buscar() const
{
  auto todos = Listar();
  if (!todos) return nullptr;
  return std::make_unique<TParaimpreceita>(*todos->first());
}

void TParaimpreceitaDao::PExecuta(const QString& sql, const TParaimpreceita* p, const QString& acao) const
{
  const bool propria = !m_conexao->emTransacao();
  try {
    if (propria) m_conexao->iniciarTransacao();
    TConsulta q(m_conexao);
    q.setSQL(sql);
    if (p) {
      q.ParamByName(QStringLiteral("Salvapadrao")).setAsString(p->getSalvapadrao());
      q.ParamByName(QStringLiteral("Formaimpressao")).setAsString(p->getFormaimpressao());
      q.ParamByName(QStringLiteral("Numerocopias")).setAsString(p->getNumerocopias());
      q.ParamByName(QStringLiteral("Opcaoimpressao")).setAsString(p->getOpcaoimpressao());
    }
    q.ExecSQL();
    if (propria) m_conexao->confirmar();
  } catch (const EErro& e) {
    if (propria && m_conexao->emTransacao()) {
      try {
        m_conexao->cancelar();
      } catch (const EErro&) {
      }
    }
    throw EErro(QStringLiteral("Ocorreu um erro ao tentar %1 os dados da TParaimpreceitaDao.\nMotivo: %2")
                  .arg(acao, e.mensagem()));
  }
}

bool TParaimpreceitaDao::Inserir(const TParaimpreceita& p) const
{
  PExecuta(FSqlInsert(), &p, QStringLiteral("inserir"));
  return true;
}

bool TParaimpreceitaDao::Atualizar(const TParaimpreceita& p) const
{
  PExecuta(FSqlUpdate(), &p, QStringLiteral("atualizar"));
  return true;
}

bool TParaimpreceitaDao::Excluir() const
{
  PExecuta(FSqlDelete(), nullptr, QStringLiteral("apagar"));
  return true;
}
