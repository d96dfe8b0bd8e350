#pragma once
// The three fingerprint templates of a person (user or customer), and the
// candidates an identification searches. Templates are text in the reader's
// own encoding; the program only stores, loads and hands them back.
#include <QString>
#include <memory>
#include <vector>

struct TDigitais {
  QString Digital1;
  QString Digital2;
  QString Digital3;
  // No template in any slot.
  bool vazia() const { return Digital1.isEmpty() && Digital2.isEmpty() && Digital3.isEmpty(); }
  bool operator==(const TDigitais&) const = default;
};

// A candidate of an identification: a user (Nome = CADUSUA.USUARIO,
// Referencia = the password as stored in CADUSUA.SENHA) or a customer
// (Nome = CLIENTE.NOME, Referencia = CLIENTE.CODCLIENTE).
class TUsuarioBiometrico {
public:
  TUsuarioBiometrico() = default;
  TUsuarioBiometrico(QString nome, QString referencia, TDigitais digitais)
    : Nome(std::move(nome)), Referencia(std::move(referencia)), Digitais(std::move(digitais)) {}
  void SetDigitais(const TDigitais& d) { Digitais = d; }

  QString Nome;
  QString Referencia;
  TDigitais Digitais;
};

// Candidates in list order; the collection owns them.
class TColecaoUsuarioBiometrico {
public:
  void Add(std::unique_ptr<TUsuarioBiometrico> usuario) { m_itens.push_back(std::move(usuario)); }
  TUsuarioBiometrico* Items(int i) const { return m_itens[size_t(i)].get(); }
  int Count() const { return int(m_itens.size()); }

private:
  std::vector<std::unique_ptr<TUsuarioBiometrico>> m_itens;
};
