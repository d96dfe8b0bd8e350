#pragma once
// The CNAE codes of a branch (table CNAEPORFILIAL, one of them principal):
// the row, its list, its DAO and the rules of the branch's CNAE window that
// need no widget. Every statement runs on the DAO's connection with bound
// parameters.
#include <QString>
#include <memory>
#include <vector>

class TConexaoBanco;

class TCadCNAEFilial {
public:
  QString CodigoCNAE;
  QString CodEmpresa;
  QString CNAEPrincipal;  // "1" principal, "0" not
};

class TColCadCNAEFilial {
public:
  int Add(std::unique_ptr<TCadCNAEFilial> item)
  {
    m_itens.push_back(std::move(item));
    return int(m_itens.size()) - 1;
  }
  TCadCNAEFilial* GetItem(int i) const { return m_itens[size_t(i)].get(); }
  int Count() const { return int(m_itens.size()); }

private:
  std::vector<std::unique_ptr<TCadCNAEFilial>> m_itens;
};

class TCadCNAEFilialDAO {
public:
  explicit TCadCNAEFilialDAO(TConexaoBanco* conexao) : FConexao(conexao) {}

  // Every row of the branch; none when it has none.
  std::unique_ptr<TColCadCNAEFilial> Listar(const QString& codEmpresa);
  std::unique_ptr<TCadCNAEFilial> Buscar(const QString& codigo, const QString& codEmpresa);
  // The row when an order item, an order or an issued invoice of the branch
  // uses the code (PEDIDOI, PEDIDOC, NFSAIDC); none otherwise.
  std::unique_ptr<TCadCNAEFilial> BuscarVinculado(const QString& codigo, const QString& codEmpresa);
  // "Ocorreu um erro ao tentar inserir (atualizar, apagar) os dados da
  // TCadCNAEFilialDAO.\rMotivo: " + the database's message.
  void Inserir(const TCadCNAEFilial& item);
  void Atualizar(const TCadCNAEFilial& item);
  void Excluir(const QString& codigo, const QString& codEmpresa);

private:
  TConexaoBanco* FConexao;
};

namespace cnaefilial {

// A typed code as it is kept: trimmed, zero-padded to seven digits (a
// longer text keeps its rightmost seven characters).
QString FCodigoCnae(const QString& digitado);
// The principal rule: the code of the last principal row of the branch, when
// it differs (as a number) from the code being flagged, refuses the flag with
// "CNAE principal já definido para esta filial!"; empty when it passes.
QString FMensagemPrincipal(const TColCadCNAEFilial* linhas, const QString& codigo);
// The branch's principal code, empty when none is flagged.
QString FCodigoPrincipal(const TColCadCNAEFilial* linhas);

} // namespace cnaefilial

// The window's actions on the rows of one branch, with its messages: the
// branch on screen is the one edited, and its principal code is what the
// branch register shows and saves.
class TCnaeFilialBO {
public:
  TCnaeFilialBO(TConexaoBanco* conexao, const QString& codEmpresa)
    : m_dao(conexao), m_conexao(conexao), m_codEmpresa(codEmpresa)
  {
  }

  const QString& codEmpresa() const { return m_codEmpresa; }
  TConexaoBanco* conexao() const { return m_conexao; }
  // The code checks of the window: empty when the code passes, else its warning.
  QString FMensagemCodigo(const QString& codigo, bool inclusao);
  // Inclusion; the flag is dropped (and the principal warning returned in
  // `aviso`) when another code is principal. Returns the information text.
  QString FIncluir(const QString& codigo, bool principal, QString* aviso = nullptr);
  QString FAlterar(const QString& codigo, bool principal, QString* aviso = nullptr);
  QString FExcluir(const QString& codigo);
  // Opening the window: the register's "CNAE Principal" code that the
  // branch does not list yet is included at once as principal (or as not
  // principal, with the warning in `aviso`, when another one is). Returns
  // the information text, or empty when nothing was included.
  QString FInclusaoAutomatica(const QString& codigoDaFilial, QString* aviso = nullptr);
  // The description of a code in table CNAE (empty when missing).
  QString FDescricao(const QString& codigo);
  // The branch's principal code, as FILIAIS.CODCNAE receives it.
  QString FCodigoPrincipal();
  // Writes the principal code into FILIAIS.CODCNAE of the branch (a branch
  // being included has no row yet: its code goes with the save).
  void PGravaPrincipalNaFilial();

private:
  TCadCNAEFilialDAO m_dao;
  TConexaoBanco* m_conexao;
  QString m_codEmpresa;
};
