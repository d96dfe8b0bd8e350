#pragma once
// Tax figures of the NF-e that depend only on states, dates and a product:
// the interstate ICMS rate, the destination's share of the DIFAL, the FCP
// rate of a state and an estimate of a product's ICMS. One shared instance,
// created on the connection of its first use; the parameter records it reads
// are loaded once and kept until the instance is discarded.
#include <QDateTime>
#include <QString>
#include <memory>

class TConexaoBanco;
class TParacad;
class TParanf;
class TParafat;

class TImpostoBO {
public:
  // The first call creates the instance and loads the parameters.
  static TImpostoBO* getInstancia(TConexaoBanco* conexao, const QString& codEmpresa);
  static void destruirInstancia();
  ~TImpostoBO();

  // Loads each parameter record not loaded yet; a failure is shown as a
  // warning ("Ocorreu um erro ao carregar os dados:\rMotivo: " + the cause)
  // and not passed on.
  void CarregarParametros(const QString& codEmpresa);

  static bool UFNaLista(const QString& uf, const QString& lista);
  // The destination's share in percent by the date (an invalid date: now).
  static double PercentualPartilha(const QDateTime& data);
  // 7 or 12, by the regions of the two states.
  static double AliquotaInterestadual(const QString& ufOrigem, const QString& ufDestino);
  // The FCP rate of the state; 0 without one.
  double AliquotaFCP(const QString& uf);
  // The estimated ICMS of the product sold to the state, FCP included.
  // Failures: "Houve um erro ao simular o ICMS do produto.\r" + the cause.
  double SimularICMS(const QString& codProd, const QString& uf, const QString& ufFCP, double valorLiquido,
                     double valorBruto, const QString& codOper, const QString& segmento);

private:
  explicit TImpostoBO(TConexaoBanco* conexao);
  // Reads the records still missing; raises the reading's error, or names
  // the table that has no row.
  void lerParametros();

  TConexaoBanco* FConexao;
  std::unique_ptr<TParacad> FParacad;
  std::unique_ptr<TParanf> FParanf;
  std::unique_ptr<TParafat> FParafat;
};
