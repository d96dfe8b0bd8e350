#pragma once
// The special tax regimes granted to a branch (table REGIMEESPECIAL): the
// record, its list and the DAO. The DAO runs its statements in whatever
// transaction the caller holds on the connection it was given.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

class TConexaoBanco;

class TRegimeEspecial {
public:
  int GetId() const { return FId; }
  void SetId(int v) { FId = v; }
  QString GetCodEmpresa() const { return FCodEmpresa; }
  void SetCodEmpresa(const QString& v) { FCodEmpresa = v; }
  QString GetCodRegimeEspecial() const { return FCodRegimeEspecial; }
  void SetCodRegimeEspecial(const QString& v) { FCodRegimeEspecial = v; }
  QString GetDescricao() const { return FDescricao; }
  void SetDescricao(const QString& v) { FDescricao = v; }
  int GetTipo() const { return FTipo; }
  void SetTipo(int v) { FTipo = v; }
  QDateTime GetPeriodoInicial() const { return FPeriodoInicial; }
  void SetPeriodoInicial(const QDateTime& v) { FPeriodoInicial = v; }
  QDateTime GetPeriodoFinal() const { return FPeriodoFinal; }
  void SetPeriodoFinal(const QDateTime& v) { FPeriodoFinal = v; }
  QString GetEmbasamentoFiscal() const { return FEmbasamentoFiscal; }
  void SetEmbasamentoFiscal(const QString& v) { FEmbasamentoFiscal = v; }

private:
  int FId = 0;
  QString FCodEmpresa;
  QString FCodRegimeEspecial;
  QString FDescricao;
  int FTipo = 0;
  QDateTime FPeriodoInicial;
  QDateTime FPeriodoFinal;
  QString FEmbasamentoFiscal;
};

// Ordered list of regimes; it owns its items.
class TColRegimeEspecial {
public:
  int Count() const { return int(m_itens.size()); }
  TRegimeEspecial* Items(int i) const { return m_itens[size_t(i)].get(); }
  void Add(std::unique_ptr<TRegimeEspecial> item) { m_itens.push_back(std::move(item)); }

private:
  std::vector<std::unique_ptr<TRegimeEspecial>> m_itens;
};

class TRegimeEspecialDao {
public:
  explicit TRegimeEspecialDao(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // The regimes of a branch; none (not an empty list) when it has no regime.
  std::unique_ptr<TColRegimeEspecial> ListaPorFilial(const QString& codEmpresa);
  // A regime of any branch by its number alone.
  std::unique_ptr<TRegimeEspecial> BuscaPorId(int id);
  bool Inserir(const TRegimeEspecial& r);
  bool Alterar(const TRegimeEspecial& r);
  bool ExcluirPorFilial(const QString& codEmpresa);
  // The next regime number; the generator is created the first time.
  int ProximoId();

private:
  TConexaoBanco* m_conexao;
};

namespace regimeespecial {
// Type of the regimes that may not share a day.
inline constexpr int kTipoEstornoCredito = 1;
QString FTextoTipo(int tipo);
// The first regime of the list that a new period [inicio, fim] of this type
// shares at least one day with (only credit reversals are compared; the row
// under alteration, idEmAlteracao, is left out); -1 when none.
int FIndiceConflitante(const TColRegimeEspecial& regimes, int tipo, const QDate& inicio, const QDate& fim,
                       int idEmAlteracao = 0);
// The refusal shown for a conflicting regime.
QString FMensagemConflito(int tipo, const TRegimeEspecial& existente);
} // namespace regimeespecial
